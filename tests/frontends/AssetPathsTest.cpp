/*
 * Checks how the asset folder is searched for, from a working directory and from an executable's
 * folder. The fixture builds a small tree on disk, and each case hands FindAssetRoot a pair of
 * starting paths. The result is the folder that holds assets, not assets itself. A last test uses
 * the running test program's own location.
 */
#include "frontends/common/AssetPaths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A repository-like tree in a temporary folder: repo/assets/, repo/build/release/bin/, other/.
struct AssetTree : ::testing::Test {
    // The process id keeps test programs running at the same time out of each other's tree.
    fs::path root = fs::temp_directory_path() / ("warden-assets-" + std::to_string(::getpid()));
    fs::path repo = root / "repo";
    fs::path bin = repo / "build" / "release" / "bin";
    fs::path other = root / "other";

    void SetUp() override {
        fs::create_directories(repo / "assets" / "fonts");
        fs::create_directories(bin);
        fs::create_directories(other);
    }
    void TearDown() override { fs::remove_all(root); }
};

TEST_F(AssetTree, FoundFromTheWorkingDirectoryOrAboveTheExecutable) {
    struct Case {
        const char* what;
        fs::path working;
        fs::path executable;
        std::optional<fs::path> expected;
    };
    // From bin the parents are release, build, then repo: three steps up. From bin/a/b repo is
    // five steps up, beyond the search.
    const Case cases[] = {
        {"working directory first", repo, other, repo},
        {"three levels above the executable", other, bin, repo},
        {"the executable's own folder", other, repo, repo},
        {"neither has it", other, other, std::nullopt},
        {"nothing known", fs::path(), fs::path(), std::nullopt},
        {"too far above", other, bin / "a" / "b", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frontend::FindAssetRoot(c.working, c.executable), c.expected) << c.what;
    }
    // A file named assets is not the folder.
    fs::create_directories(other / "x");
    std::ofstream(other / "x" / "assets") << "not a folder";
    EXPECT_EQ(frontend::FindAssetRoot(other / "x", fs::path()), std::nullopt);
}

TEST(AssetPaths, TheTestExecutableKnowsItsFolder) {
    const fs::path folder = frontend::ExecutableDirectory();
    // An empty folder would turn the next check into a lookup in the current directory.
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::exists(folder / "warden_frontend_tests"));
    // Run from the build tree, the repository's assets are found above it.
    EXPECT_EQ(frontend::FindAssetRoot(fs::path(), folder), fs::path(WARDEN_SOURCE_DIR));
}

} // namespace
