/*
 * Checks the verdict on a screenshot path before anything is drawn, over a table of paths under
 * one temporary folder: an empty answer means the path can be written, otherwise the text must
 * contain the named problem.
 */
#include "frontends/common/ScreenshotPath.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(ScreenshotPath, IsCheckedBeforeTheRun) {
    const fs::path root = fs::temp_directory_path() / ("warden-shot-path-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    // A plain file, used below where a path would need a folder.
    std::ofstream(root / "plain.txt") << "x";
    const struct {
        fs::path path;
        const char* problem; // empty: writable
    } cases[] = {
        {root / "shot.png", ""},
        {root / "new" / "deeper" / "shot.png", ""}, // the folders are made
        {root, "it is a folder"},
        {root / "plain.txt" / "shot.png", "cannot be made"},
        {"/proc/warden/shot.png", "cannot be made"},
    };
    for (const auto& c : cases) {
        const std::string said = frontend::CheckScreenshotPath(c.path);
        if (*c.problem == '\0') {
            EXPECT_EQ(said, "") << c.path;
        } else {
            EXPECT_NE(said.find(c.problem), std::string::npos) << c.path << ": " << said;
        }
    }
    // The check itself makes the folders on the way to a good path.
    EXPECT_TRUE(fs::is_directory(root / "new" / "deeper"));
    fs::remove_all(root);
}

} // namespace
