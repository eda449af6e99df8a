/*
 * Plays short headless stretches of a game session and checks the JSON summary made from its
 * engine, both as text and as a written file. The fixture gives each test its own temporary folder
 * and points the session's data there, so options must be complete before a GameSession is built
 * from them. Expected amounts are those of a fresh game, which is why the folder is emptied first.
 */
#include "frontends/common/RunSummary.h"

#include "engine/core/Engine.h"
#include "frontends/common/GameSession.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {

class RunSummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("warden-summary-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        options.dataDir = (dir / "data").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static nlohmann::json Read(const std::filesystem::path& path) {
        std::ifstream in(path);
        // With exceptions turned off, unreadable text gives a discarded value; is_object() is
        // false for it, so the caller fails on an assertion and not on a throw.
        return nlohmann::json::parse(in, nullptr, false);
    }

    std::filesystem::path dir;
    frontend::CommandLine options;
};

// Ten seconds of a new game: nothing earned or paid yet, the start pile holding the first cell's
// price, and no prisoner released (the tutorial holds them back until the first cell is bought).
TEST_F(RunSummaryTest, TheGamesSummaryAfterTenSeconds) {
    frontend::GameSession session(options);
    session.engine().StepFrames(600, 1.0f / 60.0f);
    // The test never makes the out folder, so the writer has to.
    const std::filesystem::path path = dir / "out" / "run.json";
    ASSERT_EQ(frontend::WriteRunSummary(session.engine(), path), "");
    const nlohmann::json summary = Read(path);
    ASSERT_TRUE(summary.is_object()) << "not JSON";
    EXPECT_EQ(summary["wallet"], 0);
    EXPECT_EQ(summary["piles"]["MoneyKeeper_1"], 0);
    EXPECT_EQ(summary["piles"]["MoneyKeeper_4"], 100);
    EXPECT_EQ(summary["zones"]["paid"].size(), 0u);
    EXPECT_EQ(summary["zones"]["remaining"]["BuyingZone_3"], 100);
    EXPECT_EQ(summary["zones"]["remaining"]["UpgradeZone_1"], 300);
    const nlohmann::json& prisoners = summary["prisoners"];
    for (const char* count :
         {"released", "processed", "jailed", "served", "escapeAttempts", "releasedAtTermEnd"}) {
        EXPECT_EQ(prisoners[count], 0) << count;
    }
    EXPECT_EQ(summary["frames"], session.engine().time().frameCount);
    // 600 frames of 1/60 s are 10 seconds; the tolerance of 0.05 is three frames.
    EXPECT_NEAR(summary["seconds"].get<double>(), 10.0, 0.05);
}

TEST_F(RunSummaryTest, ASceneWithoutASummaryGivesItsFramesAndSeconds) {
    options.sandbox = "crowd";
    frontend::GameSession session(options);
    session.engine().StepFrames(30, 1.0f / 60.0f);
    const nlohmann::json summary = nlohmann::json::parse(frontend::RunSummaryJson(session.engine()));
    EXPECT_EQ(summary.size(), 2u);
    EXPECT_EQ(summary["frames"], session.engine().time().frameCount);
}

TEST_F(RunSummaryTest, AnUnwritablePathSaysWhy) {
    frontend::GameSession session(options);
    session.engine().StepFrames(2, 1.0f / 60.0f);
    // A folder already stands at the target path, so no file can be opened there for writing.
    std::filesystem::create_directories(dir / "folder");
    EXPECT_NE(frontend::WriteRunSummary(session.engine(), dir / "folder"), "");
}

} // namespace
