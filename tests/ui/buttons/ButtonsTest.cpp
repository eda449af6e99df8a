/*
 * Clicks the vibration, quit and scene buttons and checks the request that reaches the system
 * behind each of them. Haptic pulses end up in a recording backend, and a quit shows as a flag on
 * the engine. A scene change is caught by a subclass that logs the call and still lets the base
 * class carry it out.
 */
#include "../HapticsTestSupport.h"
#include "../UiToolkitTestSupport.h"
#include "app/core/MarlinSettings.h"
#include "app/haptics/HapticsVibroClient.h"
#include "app/haptics/VibroManager.h"
#include "app/scenes/SceneManager.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Button.h"
#include "ui/buttons/QuitButton.h"
#include "ui/buttons/SwitchSceneButton.h"
#include "ui/buttons/VibroButton.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Driftwood::UI::Buttons;

template <class T> T& AddButton(uikit_test::UiScene& ui, const std::string& name = "Button") {
    return uikit_test::AddControl<engine::Button, T>(ui, name);
}

using HapticButtons = uikit_test::HapticsTest;

TEST_F(HapticButtons, VibroButtonRequestsItsPulseOnEachClick) {
    auto& medium = AddButton<VibroButton>(ui);
    EXPECT_EQ(medium.VibroType(), Marlin::VibroType::ImpactMedium);
    ui.Tap({50, 50});
    // The type changes between two clicks on the same button, so the second pulse proves that it
    // is read at click time. The recorded presets must also keep the order of the clicks.
    medium.SetVibroType(Marlin::VibroType::NotificationError);
    ui.Tap({50, 50});
    EXPECT_EQ(backend->played, (std::vector<engine::HapticPreset>{engine::HapticPreset::MediumImpact,
                                                                  engine::HapticPreset::Failure}));
}

TEST_F(HapticButtons, ADisabledBehaviourDoesNotListenAndReEnablingListensOnce) {
    auto& button = AddButton<VibroButton>(ui);
    button.SetEnabled(false);
    ui.Tap({50, 50});
    EXPECT_TRUE(backend->played.empty());
    button.SetEnabled(true);
    ui.Tap({50, 50});
    // A count of 2 here would mean that re-enabling had added a second listener.
    EXPECT_EQ(backend->played.size(), 1u);
    // The behaviour itself stays enabled; it is the engine button that swallows the tap.
    button.gameObject().GetComponent<engine::Button>()->SetInteractable(false);
    ui.Tap({50, 50});
    EXPECT_EQ(backend->played.size(), 1u) << "a non-interactable button does not click";
}

TEST(QuitButton, ClickAsksTheEngineToQuit) {
    uikit_test::UiScene ui;
    AddButton<QuitButton>(ui);
    // A frame passes before the tap, to show that merely having the button in the scene does not
    // quit.
    ui.Frame();
    EXPECT_FALSE(ui.engine.quitRequested());
    ui.Tap({50, 50});
    EXPECT_TRUE(ui.engine.quitRequested());
}

// What the button below asked for; outside the button, which goes with its scene.
struct SceneRequests {
    std::vector<std::pair<std::string, bool>> requests;
    std::shared_ptr<Marlin::ISceneTransition> last;
};

// Records the requests, then lets the scene manager do them.
class RecordingSwitchSceneButton : public SwitchSceneButton {
public:
    // Not owned. It must be set before the first click, because ChangeScene uses it without a null
    // check.
    SceneRequests* record = nullptr;

protected:
    std::shared_ptr<Marlin::ISceneTransition> ChangeScene(const std::string& sceneName, bool async) override {
        // The arguments are logged before the base call, and the returned transition is kept so
        // that the test can still inspect it once the button is gone.
        record->requests.emplace_back(sceneName, async);
        record->last = SwitchSceneButton::ChangeScene(sceneName, async);
        return record->last;
    }
};

TEST(SwitchSceneButton, ClickChangesSceneThroughTheSceneManager) {
    struct Case {
        bool async;
        int framesUntilActive;
    };
    // Each case builds its own scene, since a change replaces the one that holds the button.
    for (const Case& c : {Case{true, 6}, Case{false, 1}}) {
        SCOPED_TRACE(c.async ? "async" : "immediate");
        uikit_test::UiScene ui;
        ui.engine.RegisterScene("Menu", [](engine::Scene& s) { s.CreateObject("menu"); });
        SceneRequests record;
        auto& button = AddButton<RecordingSwitchSceneButton>(ui);
        button.record = &record;
        EXPECT_TRUE(button.Async()) << "asynchronous by default";
        button.SetSceneName("Menu");
        button.SetAsync(c.async);
        ui.Tap({50, 50}); // an immediate change replaces the scene, and the button, at the frame's end
        // Exactly one request per click; the assertion also guards the access to the first entry
        // below.
        ASSERT_EQ(record.requests.size(), 1u);
        EXPECT_EQ(record.requests[0], std::make_pair(std::string("Menu"), c.async));
        ASSERT_NE(record.last, nullptr);
        EXPECT_EQ(record.last->SceneName(), "Menu");
        EXPECT_EQ(record.last->Async(), c.async);
        EXPECT_FALSE(record.last->IsManuallyActivated());
        // The asynchronous change gets six frames to become current, the immediate one a single
        // frame.
        ui.engine.StepFrames(c.framesUntilActive, uikit_test::UiScene::kFrame);
        EXPECT_EQ(Marlin::SceneManager::Instance().CurrentScene(), "Menu");
    }
}

} // namespace
