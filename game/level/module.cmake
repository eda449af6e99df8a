# The level file is JSON.
list(APPEND WARDEN_PUBLIC_LIBS nlohmann_json::nlohmann_json)
# The browser build catches exceptions only where they are caught (cmake/WebDependencies.cmake):
# the loader catches the parser's.
if(EMSCRIPTEN)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/LevelLoader.cpp PROPERTIES COMPILE_OPTIONS -fexceptions)
endif()
