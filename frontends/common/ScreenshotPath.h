#pragma once

#include <filesystem>
#include <string>

namespace frontend {

// Checks, before a run, that a PNG can be written at `path`: its folder exists or can be made
// (it is made) and can be written, and the path is not a folder or a file that cannot be
// replaced. Empty when it can; else what stands in the way, in a few words.
std::string CheckScreenshotPath(const std::filesystem::path& path);

} // namespace frontend
