/*
 * Runs UI tweens on a real engine and checks the values they leave on a rect, a canvas group and
 * an image. The fixture builds one canvas with a panel holding these components; a test starts its
 * tweens, moves time forward with Seconds and reads the components back.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMaterial.h"

#include <gtest/gtest.h>

namespace {

class UiTweens : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = &engine::CreateCanvas(engine.activeScene(), "canvas");
        rect = &engine::CreateUiObject(canvas->gameObject(), "panel");
        image = &rect->gameObject().AddComponent<engine::Image>();
        group = &rect->gameObject().AddComponent<engine::CanvasGroup>();
    }
    void Seconds(double s) { engine.StepSeconds(s, 0.02f); }
    engine::Engine engine;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Image* image = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(UiTweens, EachValueReachesItsEndAtItsDuration) {
    rect->SetAnchoredPosition({0, 0});
    engine::tweens::AnchorPos(*rect, {100, -50}, 1.0f).SetEase(engine::Ease::Linear);
    engine::tweens::SizeDelta(*rect, {300, 200}, 1.0f);
    engine::tweens::Fade(*group, 0.0f, 1.0f);
    engine::tweens::Fade(*image, 0.25f, 1.0f);
    engine::tweens::MaterialFloat(*image, "_GrayscaleAmount", 1.0f, 1.0f);
    Seconds(0.5);
    // Linear easing makes the halfway value predictable: half of 100 is 50. The other tweens set
    // no ease here, so they are checked at their end alone.
    EXPECT_NEAR(rect->anchoredPosition().x, 50.0f, 1e-3f);
    Seconds(0.5);
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(100, -50));
    EXPECT_EQ(rect->sizeDelta(), glm::vec2(300, 200));
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(image->color().w, 0.25f);
    EXPECT_FLOAT_EQ(image->material().GetFloat("_GrayscaleAmount"), 1.0f);
}

TEST_F(UiTweens, TweenDiesWithItsElement) {
    // The tween lasts 1 s and its element goes after 0.2 s, so at 0.4 s its duration cannot be
    // what ended it.
    auto t = engine::tweens::Fade(*group, 0.0f, 1.0f);
    Seconds(0.2);
    engine.Destroy(rect->gameObject());
    Seconds(0.2);
    EXPECT_FALSE(t.IsActive());
}

} // namespace
