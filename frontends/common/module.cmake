# The desktop keeps saved data in a SQLite file in the data directory (HeadlessBackends); the
# browser front end installs its own backends (frontends/web/WebBackends) and keeps no save log.
if(EMSCRIPTEN)
  list(APPEND WARDEN_EXCLUDED_SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameSessionFiles.cpp
       ${CMAKE_CURRENT_LIST_DIR}/HeadlessBackends.cpp ${CMAKE_CURRENT_LIST_DIR}/SaveLogPrefsStore.cpp)
endif()
