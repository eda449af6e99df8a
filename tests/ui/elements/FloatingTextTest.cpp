/*
 * Drives a pooled label through simulated frames and checks its text, colour and alpha, and when
 * its object goes inactive. BuildFloatingText assembles the object: the fixture registers it as
 * the pool's template, while the last test runs it directly on a plain object that no pool handed
 * out. Play shows the label and starts its fade in one call, so the tests then only advance time
 * and watch the object leave the scene.
 */
#include "ui/elements/FloatingText.h"

#include "../UiToolkitTestSupport.h"
#include "app/pools/Pool.h"
#include "engine/ui/Text.h"
#include "ui/animations/FadeGraphicAnimation.h"
#include "ui/elements/BaseUIElement.h"

#include <gtest/gtest.h>

namespace {

using Driftwood::UI::BaseUIElement;
using Driftwood::UI::FadeGraphicAnimation;
using Driftwood::UI::FloatingText;
namespace Ext = Driftwood::UI::Extensions;

// A label that shows by jumping to full alpha and hides by fading out over 0.5 s.
void BuildFloatingText(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Text>();
    // Both animations are the same component type on one object, so each is passed to the element
    // by reference; a lookup by type could not tell show from hide.
    auto& appear = root.AddComponent<FadeGraphicAnimation>();
    appear.SetEndAlpha(1);
    auto& fade = root.AddComponent<FadeGraphicAnimation>();
    fade.SetEndAlpha(0);
    // A linear ease lowers alpha by the same step each frame, 1/30 at 60 frames per second, which
    // fits the strict decrease and the exact frame count checked below.
    Ext::SetEase(fade.MoveSettings(), engine::Ease::Linear);
    auto& element = root.AddComponent<BaseUIElement>();
    element.SetShowAnimations({&appear});
    element.SetHideAnimations({&fade});
    root.AddComponent<FloatingText>();
}

struct FloatingTexts : ::testing::Test {
    uikit_test::UiScene ui;
    Marlin::Pool* pool = nullptr;
    void SetUp() override {
        // The template has to be known under this name before the pool is created from it.
        ui.engine.RegisterTemplate("FloatingText", BuildFloatingText);
        pool = &Marlin::Pool::Create("FloatingText", 1, "Texts", &ui.root());
    }
    FloatingText& Take() {
        engine::GameObject* copy = pool->Get();
        EXPECT_NE(copy, nullptr);
        return *copy->GetComponent<FloatingText>();
    }
};

TEST_F(FloatingTexts, PlayShowsAtOnceThenFadesAndReturnsInTheFrameItReachesZero) {
    FloatingText& text = Take();
    engine::GameObject& object = text.gameObject();
    text.SetAnchoredPosition({120, 340});
    // The colour goes in with alpha 0 yet the label reads alpha 1 afterwards: only red, green and
    // blue survive, because the show animation sets the alpha.
    text.Play("+50", glm::vec4(1, 0, 0, 0));
    EXPECT_EQ(text.Text(), "+50");
    EXPECT_EQ(glm::vec3(text.Color()), glm::vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(text.Color().w, 1.0f) << "shown fully within the call";
    EXPECT_EQ(object.GetComponent<engine::RectTransform>()->anchoredPosition(), glm::vec2(120, 340));
    EXPECT_FALSE(object.GetComponent<BaseUIElement>()->IsShown()) << "already on its way out";

    int frames = 0;
    // The cap of 100 frames ends the loop if the label never returns, so the test fails on the
    // count instead of hanging.
    while (object.activeSelf() && frames < 100) {
        const float before = text.Color().w;
        ui.Frame();
        ++frames;
        const float after = text.Color().w;
        if (after > 0) {
            EXPECT_TRUE(object.activeSelf()) << "frame " << frames << " alpha " << after;
            EXPECT_LT(after, before);
        } else {
            EXPECT_FALSE(object.activeSelf()) << "returned in the frame the fade reached 0";
        }
    }
    EXPECT_EQ(frames, 30) << "0.5 s of fading at 60 frames per second";
    EXPECT_EQ(pool->InactiveItems().size(), 1u);
    EXPECT_TRUE(pool->ActiveItems().empty());
}

TEST_F(FloatingTexts, AReturnedTextPlaysAgainWithItsNewValues) {
    FloatingText& first = Take();
    first.Play("+1");
    // 0.6 s outlasts the 0.5 s fade, so the copy is back in the pool before the next Take.
    ui.Seconds(0.6);
    ASSERT_FALSE(first.gameObject().activeSelf());

    FloatingText& again = Take();
    EXPECT_EQ(&again, &first) << "the same copy comes back";
    again.Play(glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(again.Text(), "+1") << "a colour-only play keeps the text";
    EXPECT_FLOAT_EQ(again.Color().w, 1.0f);
    // Half of the 0.5 s fade has passed, so the later Play interrupts a running fade and must
    // bring alpha back to 1.
    ui.Seconds(0.25);
    EXPECT_TRUE(again.gameObject().activeSelf());
    EXPECT_EQ(glm::vec3(again.Color()), glm::vec3(0, 1, 0));
    again.Setup("+7", glm::vec4(0, 0, 1, 1));
    again.Play();
    EXPECT_EQ(again.Text(), "+7");
    EXPECT_FLOAT_EQ(again.Color().w, 1.0f);
}

TEST(FloatingText, WithoutAPoolItWarnsOnceWhenFadedOut) {
    uikit_test::UiScene ui;
    engine::GameObject& root = ui.engine.activeScene().CreateObject("Loose", &ui.root());
    ui.engine.BeginCreationBatch(root.scene());
    BuildFloatingText(root);
    ui.engine.EndCreationBatch(root.scene());
    engine::LogCapture log;
    root.GetComponent<FloatingText>()->Play("x");
    // The fade ends at 0.5 s, leaving 0.2 s of further frames in which a repeated warning would
    // push the count above 1.
    ui.Seconds(0.7);
    EXPECT_EQ(log.Count("FloatingText on gameObject 'Loose' -> faded out but has no pool to return to"), 1);
    EXPECT_TRUE(root.activeSelf());
}

} // namespace
