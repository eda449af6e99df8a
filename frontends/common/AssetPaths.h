#pragma once

#include <filesystem>
#include <optional>

namespace frontend {

// The folder that holds the game's `assets/` directory: the working directory when it has one,
// else the executable's folder or the nearest of its parents that has one (build trees put the
// executable in build/<preset>/bin/, three levels below the repository). None when neither has.
std::optional<std::filesystem::path> FindAssetRoot(const std::filesystem::path& workingDirectory,
                                                   const std::filesystem::path& executableDirectory);
// The same for this process (the executable as the system reports it).
std::optional<std::filesystem::path> FindAssetRoot();

// The folder of the running executable; empty when the system does not say.
std::filesystem::path ExecutableDirectory();

} // namespace frontend
