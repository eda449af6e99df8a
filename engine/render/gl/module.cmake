# The GL renderer: EGL for contexts without a display, stb for fonts and PNG files. GL entry
# points are loaded at run time, so no GL library is linked. Found in cmake/Dependencies.cmake.
list(APPEND WARDEN_PRIVATE_LIBS OpenGL::EGL PkgConfig::STB)
