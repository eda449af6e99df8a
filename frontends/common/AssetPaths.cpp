/*
 * Finds the asset folder by testing directories for an assets subdirectory, first the working
 * directory, then upwards from the executable's folder. The overload without arguments supplies
 * both starting points and turns a failed lookup into an empty path, which HasAssets rejects.
 */
#include "frontends/common/AssetPaths.h"

#include <system_error>

namespace frontend {
namespace {

bool HasAssets(const std::filesystem::path& folder) {
    std::error_code ignored;
    return !folder.empty() && std::filesystem::is_directory(folder / "assets", ignored);
}

} // namespace

std::optional<std::filesystem::path> FindAssetRoot(const std::filesystem::path& workingDirectory,
                                                   const std::filesystem::path& executableDirectory) {
    if (HasAssets(workingDirectory)) {
        return workingDirectory;
    }
    // A few levels are enough for build trees; the walk stops at the file system's root.
    std::filesystem::path folder = executableDirectory;
    // Four levels are the executable's folder and three parents: from repo/build/x/bin the tests
    // run bin, x, build, repo.
    for (int level = 0; level < 4 && !folder.empty(); ++level) {
        if (HasAssets(folder)) {
            return folder;
        }
        // A root is its own parent, so going on would test the same folder again.
        if (folder == folder.parent_path()) {
            break;
        }
        folder = folder.parent_path();
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> FindAssetRoot() {
    std::error_code error;
    const std::filesystem::path working = std::filesystem::current_path(error);
    return FindAssetRoot(error ? std::filesystem::path() : working, ExecutableDirectory());
}

std::filesystem::path ExecutableDirectory() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

} // namespace frontend
