/*
 * Checks that a label shows the wallet's balance and pulses when it changes. A change rewrites the
 * text at once, while the pulse is a scale animation that advances with stepped frames. Tests
 * therefore read the text straight after a change, but step the engine to follow the pulse.
 */
#include "game/presentation/MoneyView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/MoneyManager.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 0.02f;

class MoneyViewTest : public ::testing::Test {
protected:
    MoneyViewTest() {
        wallet = &engine.persistentScene().CreateObject("MoneyManager").AddComponent<prison::MoneyManager>();
        // The view is handed only its label, so the wallet must be in the container before the
        // view is created.
        engine.container().BindInstance<prison::MoneyManager>(*wallet);
        engine::Scene& scene = engine.activeScene();
        engine.BeginCreationBatch(scene);
        engine::Canvas& canvas = engine::CreateCanvas(scene, "Interface");
        engine::RectTransform& rect = engine::CreateUiObject(canvas.gameObject(), "Balance");
        label = &rect.gameObject().AddComponent<engine::Text>();
        view = &rect.gameObject().AddComponent<prison::MoneyView>(*label);
        engine.EndCreationBatch(scene);
        engine.StepFrames(1, kFrame);
    }
    float Scale() const { return label->transform().localScale().x; }

    engine::Engine engine;
    prison::MoneyManager* wallet = nullptr;
    engine::Text* label = nullptr;
    prison::MoneyView* view = nullptr;
};

TEST_F(MoneyViewTest, AFreshWalletShowsFifteenAndChangesShowAbbreviatedWithAPulse) {
    EXPECT_EQ(label->text(), "15");
    engine.StepSeconds(0.4, kFrame);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // 15 + 1485 makes 1500, shown as 1.5k.
    wallet->AddMoney(1485);
    EXPECT_EQ(label->text(), "1.5k");
    // The pulse peaks at 1.3 after 0.1 s and is back at 1 by 0.22 s.
    engine.StepSeconds(0.1, kFrame);
    EXPECT_NEAR(Scale(), 1.3f, 0.01f);
    engine.StepSeconds(0.12, kFrame);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(MoneyViewTest, ARefusedTakeDoesNotPulseAndQuickChangesRestartFromOne) {
    engine.StepSeconds(0.4, kFrame);
    // One more than the 15 held, so the take fails and no change is announced.
    EXPECT_FALSE(wallet->TryTakeMoney(16));
    engine.StepFrames(2, kFrame);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    wallet->AddMoney(1);
    engine.StepSeconds(0.06, kFrame);
    EXPECT_GT(Scale(), 1.1f);
    // A second change within 0.1 s starts again from 1 rather than stacking.
    wallet->AddMoney(1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    engine.StepSeconds(0.1, kFrame);
    EXPECT_NEAR(Scale(), 1.3f, 0.01f);
    EXPECT_EQ(label->text(), "17");
}

} // namespace
