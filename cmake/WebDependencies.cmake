# The browser build (emscripten). Header-only libraries come from Debian's /usr/include, each
# through a link of its own folder, so no system header of the host leaks into the build. There is
# no SQLite and no Recast/Detour here: the preferences live in the browser's localStorage and
# navigation has a backend of its own (see engine/nav/module.cmake).
set(WARDEN_WEB_INCLUDE ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${WARDEN_WEB_INCLUDE})
foreach(folder glm nlohmann stb)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/setup")
  endif()
  if(NOT EXISTS ${WARDEN_WEB_INCLUDE}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${WARDEN_WEB_INCLUDE}/${folder} SYMBOLIC)
  endif()
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${WARDEN_WEB_INCLUDE})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${WARDEN_WEB_INCLUDE})

# Debian ships stb's implementations prebuilt for the host only: compile them once here.
set(stb_source ${CMAKE_BINARY_DIR}/stb_implementation.c)
file(WRITE ${stb_source}.in "#define STB_TRUETYPE_IMPLEMENTATION\n#define STB_IMAGE_IMPLEMENTATION\n"
     "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_truetype.h>\n#include <stb_image.h>\n"
     "#include <stb_image_write.h>\n")
configure_file(${stb_source}.in ${stb_source} COPYONLY)
add_library(warden_stb STATIC ${stb_source})
target_include_directories(warden_stb SYSTEM PUBLIC ${WARDEN_WEB_INCLUDE}/stb)
add_library(PkgConfig::STB ALIAS warden_stb)

# Emscripten's own OpenAL and EGL (JavaScript libraries over Web Audio and WebGL).
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
add_library(OpenGL::EGL INTERFACE IMPORTED)
target_link_options(OpenGL::EGL INTERFACE -lEGL)

# nlohmann-json reports bad input by exceptions, and the JSON client and the level loader catch
# them. Catching is off by default in the browser build; this links the runtime that can catch, and
# only the sources that catch are compiled for it (their module.cmake): emscripten's exceptions
# route calls of such code through JavaScript (with them everywhere index.wasm was 190 KB larger
# and the first frame came later).
add_link_options(-fexceptions)

# The navigation backend of engine/nav/web: its JavaScript side and the loader of the WebAssembly
# Recast/Detour from the npm package @recast-navigation/wasm (frontends/web/package.json).
add_library(warden_web_navigation INTERFACE)
set(nav_web ${PROJECT_SOURCE_DIR}/engine/nav/web)
target_link_options(warden_web_navigation INTERFACE "SHELL:--js-library ${nav_web}/NavBridge.js"
                    "SHELL:--pre-js ${nav_web}/LoadRecast.js")
set(WARDEN_RECAST_DIST ${PROJECT_SOURCE_DIR}/frontends/web/node_modules/@recast-navigation/wasm/dist)
if(NOT EXISTS ${WARDEN_RECAST_DIST}/recast-navigation.wasm.js)
  message(FATAL_ERROR "${WARDEN_RECAST_DIST} is missing: run scripts/setup --web (npm ci in frontends/web)")
endif()
