# Navigation: navmesh building (Recast), queries (Detour) and agents (DetourCrowd), behind the
# engine-internal NavBackend.h. Natively Debian's library (detour/); in the browser the same
# library compiled to WebAssembly by the npm package @recast-navigation/wasm, reached through
# JavaScript (web/). No Recast or Detour type appears in the engine's public headers.
file(GLOB detour_sources ${CMAKE_CURRENT_LIST_DIR}/detour/*.cpp)
file(GLOB web_sources ${CMAKE_CURRENT_LIST_DIR}/web/*.cpp)
if(EMSCRIPTEN)
  list(APPEND WARDEN_EXCLUDED_SOURCES ${detour_sources})
  list(APPEND WARDEN_PUBLIC_LIBS warden_web_navigation)
else()
  list(APPEND WARDEN_EXCLUDED_SOURCES ${web_sources})
  list(APPEND WARDEN_PRIVATE_LIBS Recast::Recast Recast::DetourCrowd Recast::Detour)
endif()
