# The preferences store keeps saved progress in SQLite.
list(APPEND WARDEN_PRIVATE_LIBS SQLite::SQLite3)
