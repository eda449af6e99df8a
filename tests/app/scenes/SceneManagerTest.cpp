/*
 * Exercises scene changes through SceneManager on an engine that is stepped by hand. ChangeScene
 * hands back a transition whose state and progress the tests read while frames pass, and the
 * manager reports no ongoing transition once it has ended. Game and Menu are registered for every
 * test, while Nowhere is left unregistered to provoke load failures. The tests also cover how the
 * single manager instance comes about and what happens to a second one.
 */
#include "app/scenes/SceneManager.h"

#include <gtest/gtest.h>

namespace {

using Marlin::LoadSceneState;
using Marlin::SceneManager;

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Game", [](engine::Scene& s) { s.CreateObject("level"); });
        engine.RegisterScene("Menu", [](engine::Scene&) {});
    }
    void Frames(int n) { engine.StepFrames(n, 1.0f / 60.0f); }
    engine::Engine engine;
};

TEST_F(SceneManagerTest, HotInstanceIsMadeOnceWithItsLogLine) {
    engine::LogCapture log;
    Marlin::ISceneManager& first = SceneManager::Instance();
    Marlin::ISceneManager& second = SceneManager::Instance();
    // The first call finds no manager and makes one; the second must find that one, so the log
    // line appears once.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(log.Count("SceneManager wasn't created. Creating hot instance."), 1);
    EXPECT_NE(engine.persistentScene().Find("SceneManager_HOT_INSTANCE"), nullptr);
}

TEST_F(SceneManagerTest, SecondCopyIsDiscardedAndTheRegisteredOneStays) {
    // This one has to be added first: the manager already registered wins, and the later one is
    // thrown away.
    auto& original = engine.activeScene().CreateObject("SceneManager").AddComponent<SceneManager>();
    auto& copyObject = engine.activeScene().CreateObject("copy");
    copyObject.AddComponent<SceneManager>();
    EXPECT_FALSE(copyObject.activeSelf()); // deactivated before destruction
    // The weak reference is taken while the object still exists; after the next frame copyObject
    // itself refers to a destroyed object.
    engine::Ref<engine::GameObject> copyRef(copyObject);
    Frames(1);
    EXPECT_FALSE(copyRef.IsAlive());
    EXPECT_EQ(SceneManager::Registered(), &original);
    // The registered one survives scene changes.
    engine.LoadScene("Menu");
    // The manager was created in the scene that has just been replaced, yet it is still
    // registered.
    EXPECT_EQ(SceneManager::Registered(), &original);
}

TEST_F(SceneManagerTest, ManualActivationWaitsForAllowActivation) {
    // The second argument asks for an asynchronous load, the third holds activation back until
    // AllowActivation is called.
    auto transition = SceneManager::Instance().ChangeScene("Game", true, true);
    EXPECT_EQ(transition->State(), LoadSceneState::OnGoing);
    EXPECT_FALSE(transition->IsActivationAllowed());
    Frames(10);
    EXPECT_EQ(engine.activeScene().name(), "Untitled");
    // Progress stops at 0.9 while the loaded scene waits for permission; the rest comes with
    // activation.
    EXPECT_FLOAT_EQ(transition->LoadPercent(), 0.9f);
    EXPECT_FALSE(transition->IsComplete());

    std::vector<LoadSceneState> states;
    transition->OnStateChanged().Subscribe([&](LoadSceneState s) { states.push_back(s); });
    transition->AllowActivation();
    Frames(3);
    EXPECT_EQ(engine.activeScene().name(), "Game");
    EXPECT_EQ(transition->State(), LoadSceneState::Activated);
    EXPECT_FLOAT_EQ(transition->LoadPercent(), 1.0f);
    // The subscription was made when the state was already OnGoing, so the change to Activated is
    // the one notification.
    EXPECT_EQ(states, (std::vector<LoadSceneState>{LoadSceneState::Activated}));
    EXPECT_EQ(SceneManager::Instance().OnGoingSceneTransition(), nullptr);
    EXPECT_EQ(SceneManager::Instance().CurrentScene(), "Game");
}

TEST_F(SceneManagerTest, AutomaticActivationNeedsNoFurtherCall) {
    auto transition = SceneManager::Instance().ChangeScene("Game", true, false);
    EXPECT_TRUE(transition->IsActivationAllowed());
    Frames(8);
    EXPECT_EQ(transition->State(), LoadSceneState::Activated);
    EXPECT_EQ(engine.activeScene().name(), "Game");
}

TEST_F(SceneManagerTest, RequestDuringAnotherIsRefusedAndUnannounced) {
    auto& manager = SceneManager::Instance();
    int announced = 0;
    manager.OnSceneTransitionStarted().Subscribe(
        [&](std::shared_ptr<Marlin::ISceneTransition>) { ++announced; });
    auto first = manager.ChangeScene("Game", true, false);
    engine::LogCapture log;
    auto refused = manager.ChangeScene("Menu", true, false);
    // A refused request still yields a transition object, already complete and in the Error state,
    // so the caller can inspect it like any other.
    EXPECT_TRUE(refused->IsComplete());
    EXPECT_EQ(refused->State(), LoadSceneState::Error);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Failed to start scene transition. Another transition is in progress."));
    EXPECT_EQ(announced, 1);
    Frames(8);
    // The refusal leaves the first transition undisturbed, and it runs to its end.
    EXPECT_EQ(first->State(), LoadSceneState::Activated);
    EXPECT_EQ(engine.activeScene().name(), "Game");
}

TEST_F(SceneManagerTest, SynchronousChangeEndsOnReturn) {
    auto& manager = SceneManager::Instance();
    auto done = manager.ChangeScene("Menu", false, false);
    EXPECT_EQ(done->State(), LoadSceneState::Activated);
    // A synchronous change reports no progress: the percentage stays 0 even though the scene is
    // active, so completion must be read from the state.
    EXPECT_FLOAT_EQ(done->LoadPercent(), 0.0f);
    EXPECT_EQ(manager.OnGoingSceneTransition(), nullptr);
    EXPECT_EQ(engine.activeScene().name(), "Menu");

    engine::LogCapture log;
    auto failed = manager.ChangeScene("Nowhere", false, false);
    EXPECT_EQ(failed->State(), LoadSceneState::Error);
    EXPECT_EQ(log.Count("Scene 'Nowhere' cannot be loaded"), 1);
    EXPECT_EQ(manager.OnGoingSceneTransition(), nullptr);

    auto failedAsync = manager.ChangeScene("Nowhere", true, false);
    // An unknown scene fails before any frame is stepped, even when asked for asynchronously. The
    // same capture is still open, so the error count goes from 1 to 2.
    EXPECT_EQ(failedAsync->State(), LoadSceneState::Error);
    EXPECT_EQ(log.Count("Scene 'Nowhere' cannot be loaded"), 2);
    EXPECT_EQ(manager.OnGoingSceneTransition(), nullptr); // idle again
}

} // namespace
