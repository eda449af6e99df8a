/*
 * Asks the filesystem step by step and returns at the first obstacle, so the order of checks
 * decides which reason is reported.
 */
#include "frontends/common/ScreenshotPath.h"

#include <system_error>
#include <unistd.h>

namespace frontend {

std::string CheckScreenshotPath(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return "it is a folder";
    }
    // A bare name such as "shot.png" has no parent, so the current folder is checked.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        return "its folder " + folder.string() + " cannot be made" +
               (error ? " (" + error.message() + ")" : "");
    }
    // Adding an entry to a folder takes search permission as well as write.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "its folder " + folder.string() + " cannot be written";
    }
    if (std::filesystem::exists(path, error) && ::access(path.c_str(), W_OK) != 0) {
        return "the file cannot be replaced";
    }
    return "";
}

} // namespace frontend
