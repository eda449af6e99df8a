#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Where Warden keeps saved data by default: $XDG_DATA_HOME/warden when XDG_DATA_HOME is an
// absolute path, else $HOME/.local/share/warden (HOME unset: the account's home directory).
// Empty when no absolute home is known. A --data-dir given by the front end replaces it.
std::filesystem::path DefaultDataDirectory();

// The same rule over given values ("" means unset); DefaultDataDirectory passes the environment.
std::filesystem::path DataDirectoryFor(std::string_view xdgDataHome, std::string_view home);

} // namespace engine
