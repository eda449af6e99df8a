/*
 * Starts complete game sessions on a temporary data directory and steps them without a window. The
 * tests look at which scene and managers are in place after startup, at the report the scene
 * offers, and at whether money is still there in a second session. Saved data passes between
 * sessions only through the directory, so the first one must be destroyed before the next is made.
 */
#include "frontends/common/GameSession.h"

#include "app/haptics/VibroManager.h"
#include "app/input/InputController.h"
#include "app/json/JsonManager.h"
#include "app/scenes/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneReport.h"
#include "engine/prefs/PrefsStore.h"
#include "game/level/MoneyManager.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {

class GameSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together give each test its own directory. It is
        // cleared first, because a leftover save would change the starting wallet.
        dir = std::filesystem::temp_directory_path() /
              ("warden-session-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        options.dataDir = dir.string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    frontend::CommandLine options;
};

TEST_F(GameSessionTest, StartsThroughTheInitializerIntoTheGameSceneWithoutErrors) {
    // Created before the session and read after it is destroyed, so errors during startup, play
    // and shutdown are all caught.
    engine::LogCapture log;
    {
        frontend::GameSession session(options);
        session.engine().StepFrames(60, 1.0f / 60.0f);
        EXPECT_EQ(session.engine().activeScene().name(), "Game");
        EXPECT_NE(Marlin::SceneManager::Registered(), nullptr);
        EXPECT_NE(Marlin::JsonManager::Registered(), nullptr);
        EXPECT_NE(Marlin::VibroManager::Registered(), nullptr);
        EXPECT_NE(Marlin::InputController::Registered(), nullptr);
        // This message would show that a manager was made on first use instead of by the startup
        // sequence.
        EXPECT_EQ(log.Count("wasn't created. Creating hot instance."), 0);
    }
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite"));
}

// The front end's report asks the running scene through its container, not for a type.
TEST_F(GameSessionTest, TheGameSceneOffersItsReportInItsContainer) {
    frontend::GameSession session(options);
    session.engine().StepFrames(60, 1.0f / 60.0f);
    const auto* report = session.engine().activeScene().container().Resolve<engine::ISceneReport>();
    ASSERT_NE(report, nullptr);
    const std::vector<engine::ReportLine> lines = report->ReportLines();
    // The count and the order are both part of the check, as the lines are then read by position.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].label, "wallet");
    EXPECT_EQ(lines[0].value, "0");
    EXPECT_EQ(lines[1].label, "player position");
    EXPECT_EQ(lines[1].value, "0.00 0.02 -6.00");
}

TEST_F(GameSessionTest, SavedDataSurvivesARestart) {
    {
        // The end of this block destroys the session, which leaves the files as the only link to
        // the next one.
        frontend::GameSession session(options);
        session.engine().StepFrames(30, 1.0f / 60.0f);
        auto* wallet = session.engine().container().Resolve<prison::MoneyManager>();
        ASSERT_NE(wallet, nullptr);
        // The directory is fresh, so the wallet starts at 0 and the second session must read
        // exactly 123.
        wallet->AddMoney(123);
    }
    frontend::GameSession again(options);
    again.engine().StepFrames(30, 1.0f / 60.0f);
    auto* wallet = again.engine().container().Resolve<prison::MoneyManager>();
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(wallet->Money(), 123);
}

} // namespace
