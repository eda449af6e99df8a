# Navigation: navmesh building (Recast), queries (Detour) and agents (DetourCrowd).
# Private: no Recast or Detour type appears in the engine's public headers. Debian's Recast/Detour
# is a native library: the browser build has its own backend in web/.
if(EMSCRIPTEN)
  list(APPEND WARDEN_EXCLUDED_SOURCES ${CMAKE_CURRENT_LIST_DIR}/NavMesh.cpp
       ${CMAKE_CURRENT_LIST_DIR}/NavigationSystem.cpp)
else()
  file(GLOB web_sources ${CMAKE_CURRENT_LIST_DIR}/web/*.cpp)
  list(APPEND WARDEN_EXCLUDED_SOURCES ${web_sources})
  list(APPEND WARDEN_PRIVATE_LIBS Recast::Recast Recast::DetourCrowd Recast::Detour)
endif()
