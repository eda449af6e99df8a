/*
 * Boots an engine with a start-up scene whose single object carries the initializer, then checks
 * what exists after the load and after further stepped frames. The fixture puts one settings
 * object in the resource store, and tests change that same object before loading the scene,
 * because start-up acts on it during the load. From there they follow the scene manager's
 * transition: when it appears, when its activation is allowed and when the target scene becomes
 * active. The settings registration is static, so it is cleared after each test.
 */
#include "app/core/Initializer.h"

#include "app/audio/AudioGroupManager.h"
#include "app/audio/AudioSettingsManager.h"
#include "app/audio/AudioStreamManager.h"
#include "app/audio/SFXManager.h"
#include "app/core/HeronInitializer.h"
#include "app/core/MarlinSettings.h"
#include "app/core/ServiceInitializer.h"
#include "app/haptics/VibroManager.h"
#include "app/input/InputController.h"
#include "app/json/JsonManager.h"
#include "app/scenes/SceneLoadingCondition.h"
#include "app/scenes/SceneManager.h"
#include "engine/resources/ResourceStore.h"

#include <gtest/gtest.h>

namespace {

// Reports loaded once `readyAtFrame` is reached.
class SlowInitializer : public Marlin::ServiceInitializer {
public:
    explicit SlowInitializer(engine::Engine& e, long long readyAtFrame)
        : _engine(&e), _readyAtFrame(readyAtFrame) {}
    void StartLoad(Marlin::Initializer&) override {
        ++starts;
        sceneManagerExistedAtStart = Marlin::SceneManager::Registered() != nullptr;
    }
    // Reads the engine's frame counter rather than counting calls, so polling it several times in
    // a frame cannot make it ready early.
    bool IsLoaded() override { return _engine->time().frameCount >= _readyAtFrame; }
    int starts = 0;
    // Starts as true so that the test's EXPECT_FALSE passes only if StartLoad really ran and found
    // no scene manager.
    bool sceneManagerExistedAtStart = true;

private:
    engine::Engine* _engine;
    long long _readyAtFrame;
};

// Names a scene other than the default "Game", so reaching it proves that the condition made the
// choice.
struct FixedCondition : Marlin::SceneLoadingCondition {
    std::string GetSceneName() override { return "Tutorial"; }
};

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        settings = std::make_shared<Marlin::MarlinSettings>();
        engine.resources().Add(Marlin::MarlinSettings::ResourcesPath, settings);
        engine.RegisterScene("Startup", [](engine::Scene& s) {
            s.CreateObject("Initializer").AddComponent<Marlin::Initializer>();
        });
        engine.RegisterScene("Game", [](engine::Scene&) {});
        engine.RegisterScene("Tutorial", [](engine::Scene&) {});
    }
    void TearDown() override { Marlin::MarlinSettings::SetInstance(nullptr); }
    // Frames until the game scene is active, at most `limit`.
    int FramesUntilActive(const std::string& scene, int limit = 100) {
        int frames = 0;
        // A scene that never activates ends the loop at the limit and returns 100, which fails the
        // callers' upper bounds of 10 or 40; a scene already active returns 0.
        while (engine.activeScene().name() != scene && frames < limit) {
            engine.Step(1.0f / 60.0f);
            ++frames;
        }
        return frames;
    }
    engine::Engine engine;
    std::shared_ptr<Marlin::MarlinSettings> settings;
};

TEST_F(Startup, DefaultsLoadTheGameSceneWithWithheldActivationThenActivate) {
    engine.LoadScene("Startup");
    EXPECT_EQ(engine.time().targetFrameRate, 60);
    auto transition = Marlin::SceneManager::Instance().OnGoingSceneTransition();
    ASSERT_NE(transition, nullptr); // the load started during the initializer's creation
    EXPECT_EQ(transition->SceneName(), "Game");
    // Manual activation lets the scene load in the background while the initializer still decides
    // when it may become active.
    EXPECT_TRUE(transition->IsManuallyActivated());
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(transition->IsActivationAllowed()); // no initializer: allowed in the first step
    EXPECT_LT(FramesUntilActive("Game"), 10);
    EXPECT_NE(engine.persistentScene().Find("SceneManager"), nullptr); // services outlive the start-up scene
}

// Requires a non-null component as well as equality, since a missing component and an unregistered
// service would otherwise compare equal as two null pointers.
template <class Service> bool HoldsRegistered(engine::GameObject& object) {
    Service* held = object.GetComponent<Service>();
    return held != nullptr && held == Service::Registered();
}

TEST_F(Startup, CreatesTheEightServicesInOrderEachOnAnObjectNamedAfterIt) {
    // The capture must begin before the load, or a hot instance made during start-up would go
    // unseen.
    engine::LogCapture log;
    engine.LoadScene("Startup");
    // Each service object must hold its service, as the registered instance.
    const std::vector<std::pair<std::string, bool (*)(engine::GameObject&)>> services = {
        {"JsonManager", &HoldsRegistered<Marlin::JsonManager>},
        {"SceneManager", &HoldsRegistered<Marlin::SceneManager>},
        {"VibroManager", &HoldsRegistered<Marlin::VibroManager>},
        {"InputController", &HoldsRegistered<Marlin::InputController>},
        {"AudioGroupManager", &HoldsRegistered<Marlin::AudioGroupManager>},
        {"AudioSettingsManager", &HoldsRegistered<Marlin::AudioSettingsManager>},
        {"AudioStreamManager", &HoldsRegistered<Marlin::AudioStreamManager>},
        {"SFXManager", &HoldsRegistered<Marlin::SFXManager>},
    };
    // Each service moved itself to the persistent scene as it was set up, so its roots keep the
    // order of creation; other roots (the stream pool) may sit between them.
    std::vector<std::string> order;
    // A matching root is recorded each time it is met, so a duplicate, missing or misplaced
    // service object makes the final comparison fail.
    for (const auto& root : engine.persistentScene().roots()) {
        for (const auto& [name, holdsIt] : services) {
            if (root->name() == name) {
                EXPECT_TRUE(holdsIt(*root)) << name;
                order.push_back(name);
            }
        }
    }
    std::vector<std::string> expected;
    for (const auto& service : services) {
        expected.push_back(service.first);
    }
    EXPECT_EQ(order, expected);
    // Every service existed before anyone asked for it: no hot instance was made.
    EXPECT_EQ(log.Count("Creating hot instance."), 0);
    EXPECT_NE(Marlin::AudioStreamManager::Registered()->StreamPool(), nullptr);
}

TEST_F(Startup, SceneWaitsForTheServiceInitializer) {
    // The counter must reach 30 before the initializer reports loaded; the bound of 40 below then
    // leaves fewer than ten frames for activating the scene.
    auto slow = std::make_shared<SlowInitializer>(engine, 30);
    settings->initialization.appInitializer = slow;
    engine.LoadScene("Startup");
    EXPECT_EQ(slow->starts, 1);
    EXPECT_FALSE(slow->sceneManagerExistedAtStart); // initializer work starts before any service exists
    const int frames = FramesUntilActive("Game");
    EXPECT_GE(engine.time().frameCount, 30);
    EXPECT_LT(frames, 40);
}

TEST_F(Startup, WithoutAsyncFirstLoadNothingLoadsBeforeTheInitializerIsDone) {
    settings->sceneManagement.loadFirstSceneAsync = false;
    // Ready at frame 5: after four steps there must still be no transition, and the fifth step
    // both sees the initializer done and starts the load.
    auto slow = std::make_shared<SlowInitializer>(engine, 5);
    settings->initialization.appInitializer = slow;
    engine.LoadScene("Startup");
    EXPECT_EQ(Marlin::SceneManager::Instance().OnGoingSceneTransition(), nullptr);
    engine.StepFrames(4, 1.0f / 60.0f);
    EXPECT_EQ(Marlin::SceneManager::Instance().OnGoingSceneTransition(), nullptr);
    engine.Step(1.0f / 60.0f);
    auto transition = Marlin::SceneManager::Instance().OnGoingSceneTransition();
    ASSERT_NE(transition, nullptr);
    EXPECT_TRUE(transition->IsActivationAllowed());
    EXPECT_LT(FramesUntilActive("Game"), 10);
}

TEST_F(Startup, LoadingConditionChoosesTheFirstScene) {
    settings->sceneManagement.firstSceneLoadCondition = std::make_shared<FixedCondition>();
    settings->initialization.appInitializer = std::make_shared<Marlin::HeronInitializer>();
    engine::LogCapture log;
    engine.LoadScene("Startup");
    EXPECT_LT(FramesUntilActive("Tutorial"), 10);
    EXPECT_TRUE(log.Contains("Marlin -> Publisher -> Session started."));
}

// Uses no fixture because the fixture would register a settings asset, and this case needs an
// engine without one.
TEST(MarlinSettingsTest, MissingAssetGivesDefaultsThatStayRegistered) {
    engine::Engine engine;
    Marlin::MarlinSettings::SetInstance(nullptr);
    Marlin::MarlinSettings& s = Marlin::MarlinSettings::Instance();
    EXPECT_EQ(s.sceneManagement.firstScene, "Game");
    EXPECT_TRUE(s.sceneManagement.loadFirstSceneAsync);
    EXPECT_TRUE(s.json.enabled);
    EXPECT_TRUE(s.vibro.enabled);
    EXPECT_TRUE(s.input.multitouchEnabled);
    EXPECT_EQ(s.initialization.appInitializer, nullptr);
    // The same address shows that the defaults are created once and kept, so changes made through
    // one call's reference are seen by later calls.
    EXPECT_EQ(&Marlin::MarlinSettings::Instance(), &s);
    Marlin::MarlinSettings::SetInstance(nullptr);
}

} // namespace
