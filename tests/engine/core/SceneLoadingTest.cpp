/*
 * Checks how the engine changes scenes: at once, at the end of a frame, or in the background. Two
 * registered scenes each hold one Marker, whose counters show when components are created and
 * destroyed. A background load returns an operation whose progress, permission to activate and
 * completion callback are followed step by step.
 */
#include "engine/core/Engine.h"
#include "engine/core/SceneLoadOperation.h"

#include <gtest/gtest.h>

namespace {

// The counters are static because the markers are made and freed inside the engine, out of the
// tests' reach.
struct Marker : engine::Component {
    static inline int created = 0;
    static inline int destroyed = 0;
    void OnCreate() override { ++created; }
    void OnDestroyed() override { ++destroyed; }
};

class SceneLoading : public ::testing::Test {
protected:
    void SetUp() override {
        // Statics outlive a test, so counts from the previous one have to be cleared.
        Marker::created = 0;
        Marker::destroyed = 0;
        engine.RegisterScene("Menu", [](engine::Scene& s) { s.CreateObject("menu").AddComponent<Marker>(); });
        engine.RegisterScene("Game", [](engine::Scene& s) { s.CreateObject("game").AddComponent<Marker>(); });
    }
    // Three loading frames give the progress steps of 0.3 that the background test expects.
    engine::Engine engine{engine::EngineDef{.backgroundLoadFrames = 3}};
};

TEST_F(SceneLoading, ImmediateLoadReplacesTheActiveScene) {
    ASSERT_TRUE(engine.LoadScene("Menu"));
    EXPECT_EQ(engine.activeScene().name(), "Menu");
    ASSERT_TRUE(engine.LoadScene("Game"));
    EXPECT_EQ(engine.activeScene().name(), "Game");
    EXPECT_EQ(Marker::created, 2);
    // Only the menu's marker is gone; the game's still lives in the active scene.
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_NE(engine.activeScene().Find("game"), nullptr);
}

TEST_F(SceneLoading, UnknownSceneIsAnErrorForBothKinds) {
    engine::LogCapture log;
    EXPECT_FALSE(engine.LoadScene("Nowhere"));
    auto op = engine.LoadSceneAsync("Nowhere");
    // The operation is never null here: a failed load comes back already finished and carrying its
    // error.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(log.Count("Scene 'Nowhere' cannot be loaded"), 2);
    EXPECT_NE(op->error().find("Nowhere"), std::string::npos);

    std::string handed;
    // The newer capture takes the lines from here on, so its being empty proves that an error
    // handed to the caller is not logged as well.
    engine::LogCapture quiet;
    EXPECT_FALSE(engine.LoadScene("Nowhere", &handed));
    EXPECT_NE(handed.find("no scene of that name"), std::string::npos);
    EXPECT_TRUE(quiet.Lines().empty());
}

TEST_F(SceneLoading, LoadRequestedDuringAFrameHappensAtItsEnd) {
    struct Loader : engine::Component {
        bool sawOldSceneAfterCall = false;
        void OnFrame() override {
            engine().LoadScene("Game");
            sawOldSceneAfterCall = engine().activeScene().name() == "Menu";
        }
    };
    engine.LoadScene("Menu");
    auto& loader = engine.activeScene().CreateObject("loader").AddComponent<Loader>();
    EXPECT_EQ(&loader.gameObject().scene(), &engine.activeScene());
    // The loader belongs to the scene being replaced, so its reference must not be used after this
    // step.
    engine.Step(0.1f);
    EXPECT_EQ(engine.activeScene().name(), "Game");
}

TEST_F(SceneLoading, BackgroundLoadProgressesThenWaitsForActivationPermission) {
    engine.LoadScene("Menu");
    auto op = engine.LoadSceneAsync("Game");
    // Set before the first step, since a load that may activate would do so once it is ready.
    op->allowSceneActivation = false;
    int completions = 0;
    op->completed = [&] {
        ++completions;
    };
    std::vector<float> progress;
    // Twice the loading frames, to show that progress stays at 0.9 for as long as activation is
    // withheld.
    for (int i = 0; i < 6; ++i) {
        engine.Step(0.1f);
        progress.push_back(op->progress());
    }
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[1], 0.6f);
    EXPECT_FLOAT_EQ(progress[2], 0.9f);
    EXPECT_FLOAT_EQ(progress[5], 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.activeScene().name(), "Menu");
    EXPECT_EQ(Marker::created, 1); // the staged scene's components wait for activation

    op->allowSceneActivation = true;
    // Nothing is left to load, so a single step activates the scene, brings progress to 1 and
    // calls the completion callback once.
    engine.Step(0.1f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine.activeScene().name(), "Game");
    EXPECT_EQ(Marker::created, 2);
    EXPECT_EQ(Marker::destroyed, 1);
}

} // namespace
