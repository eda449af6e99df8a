# The desktop keeps saved data in a SQLite file in the data directory; the browser front end
# hands its own store to GameSession.
if(EMSCRIPTEN)
  list(APPEND WARDEN_EXCLUDED_SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameSessionFiles.cpp)
endif()
