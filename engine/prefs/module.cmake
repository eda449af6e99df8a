# The preferences store keeps saved progress in SQLite; the browser keeps it in localStorage
# (frontends/web) as one JSON document (PrefsDocument).
list(APPEND WARDEN_PRIVATE_LIBS nlohmann_json::nlohmann_json)
if(EMSCRIPTEN)
  list(APPEND WARDEN_EXCLUDED_SOURCES ${CMAKE_CURRENT_LIST_DIR}/SqlitePrefsStore.cpp)
else()
  list(APPEND WARDEN_PRIVATE_LIBS SQLite::SQLite3)
endif()
