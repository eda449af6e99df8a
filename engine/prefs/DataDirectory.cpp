/*
 * Picks the data directory by trying the XDG value first and the home value second; an empty path
 * tells the caller that neither is absolute. The account database is consulted only when HOME is
 * unset, not when it is set but empty.
 */
#include "engine/prefs/DataDirectory.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

std::string AccountHome() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives return code 0 and a null `found`, so both are tested. pw_dir
    // points into `buffer`, hence the returned copy.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr) {
        return {};
    }
    return found->pw_dir;
}

} // namespace

std::filesystem::path DataDirectoryFor(std::string_view xdgDataHome, std::string_view home) {
    // Relative values are ignored, as the XDG base directory rules ask.
    const std::filesystem::path xdg(xdgDataHome);
    if (xdg.is_absolute()) {
        return xdg / "warden";
    }
    const std::filesystem::path homePath(home);
    if (homePath.is_absolute()) {
        return homePath / ".local" / "share" / "warden";
    }
    return {};
}

std::filesystem::path DefaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const std::string homeValue = home != nullptr ? std::string(home) : AccountHome();
    return DataDirectoryFor(xdg != nullptr ? xdg : "", homeValue);
}

} // namespace engine
