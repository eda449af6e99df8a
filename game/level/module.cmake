# The level file is JSON.
list(APPEND WARDEN_PUBLIC_LIBS nlohmann_json::nlohmann_json)
