#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace content {

// What a level tool has to say and the exit code of the run.
struct LevelToolResult {
    int exitCode = 0;
    std::vector<std::string> lines;
};

// warden --check-level: every fault of the file (one line each), then the duplicate report of
// SaveableObjectsHelper.CheckForSameNames over its saveable objects, as written. 0 when the
// file reads clean and no identity key repeats, 1 otherwise.
LevelToolResult CheckLevel(const std::filesystem::path& file);

// warden --rename-saveables: renumbers the saveable objects' identity keys in hierarchy order
// and writes the file back (a file that is not JSON is left alone: exit 1).
LevelToolResult RenameSaveables(const std::filesystem::path& file);

} // namespace content
