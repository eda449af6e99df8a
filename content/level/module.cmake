# The browser build catches exceptions only where they are caught (cmake/WebDependencies.cmake):
# the level tools catch the parser's.
if(EMSCRIPTEN)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/LevelTools.cpp PROPERTIES COMPILE_OPTIONS -fexceptions)
endif()
