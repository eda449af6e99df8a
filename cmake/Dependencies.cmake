# Libraries from Debian's packages (scripts/setup installs them).
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()

find_package(glm REQUIRED CONFIG)
find_package(nlohmann_json 3 REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

# The renderer: EGL (contexts without a display) and stb (fonts, PNG files). GL itself is loaded
# at run time through the context's own loader.
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS EGL)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# Recast/Detour ships neither a CMake config nor a pkg-config file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
foreach(lib Recast Detour DetourCrowd)
  find_library(${lib}_LIBRARY ${lib})
  if(${lib}_LIBRARY AND RECAST_INCLUDE_DIR AND NOT TARGET Recast::${lib})
    add_library(Recast::${lib} UNKNOWN IMPORTED)
    set_target_properties(Recast::${lib} PROPERTIES IMPORTED_LOCATION ${${lib}_LIBRARY}
                          INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
  endif()
endforeach()

find_package(OpenAL QUIET)
if(OpenAL_FOUND AND NOT TARGET OpenAL::OpenAL)
  add_library(OpenAL::OpenAL INTERFACE IMPORTED)
  set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${OPENAL_INCLUDE_DIR}"
                        INTERFACE_LINK_LIBRARIES "${OPENAL_LIBRARY}")
endif()
