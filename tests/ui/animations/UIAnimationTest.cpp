/*
 * Plays each interface animation on a real element and reads the animated property back from the
 * engine. A table gives every animation the same check: start value, a value on the way, end
 * value, and a tween that is gone once finished. Further tests cover what the table cannot:
 * overlapping plays, pausing, stopping and completing, the scale pulse, the private material copy,
 * the way round of a rotation and missing targets. Time moves only when a test steps its scene,
 * and sample points just past a duration leave room for rounding.
 */
#include "../UiToolkitTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMaterial.h"
#include "ui/animations/AnchorPosAnimation.h"
#include "ui/animations/FadeGraphicAnimation.h"
#include "ui/animations/FadeImageAnimation.h"
#include "ui/animations/GrayscaleFadeAnimation.h"
#include "ui/animations/RotateAnimation.h"
#include "ui/animations/ScaleAnimation.h"
#include "ui/animations/ScaleUpDownAnimation.h"
#include "ui/animations/SizeDeltaAnimation.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using namespace Driftwood::UI;
namespace Ext = Driftwood::UI::Extensions;

// One animated property as numbers, to compare start, middle and end.
using Reader = std::function<glm::vec4(engine::GameObject&)>;

// One row of the table. The start value is what a fresh element at (10, 10) with size 100 x 100
// reads once the animation has been added but not played.
struct AnimationCase {
    std::string name;
    // Adds the animation (and whatever it animates) to the element; returns it.
    std::function<UITweenAnimation&(engine::GameObject&)> add;
    Reader read;
    glm::vec4 start;
    glm::vec4 end;
};

// Fills unused components with zero, so properties of one to four numbers can share one reader
// type; a component that is zero at both ends passes the comparisons unnoticed.
glm::vec4 V(float x, float y = 0, float z = 0, float w = 0) {
    return {x, y, z, w};
}

// Rows add the Text or Image they need themselves, because the element is made without one. Those
// whose duration is not the 0.5 s of the interface settings must set it, since the test samples
// all of them at the same times.
std::vector<AnimationCase> AllAnimations() {
    return {
        {"AnchorPosAnimation",
         [](engine::GameObject& o) -> UITweenAnimation& {
             auto& a = o.AddComponent<AnchorPosAnimation>();
             a.SetEndPos({40, -20});
             return a;
         },
         [](engine::GameObject& o) {
             return glm::vec4(o.GetComponent<engine::RectTransform>()->anchoredPosition(), 0, 0);
         },
         V(10, 10), V(40, -20)},
        {"AnchorPosXAnimation keeps y",
         [](engine::GameObject& o) -> UITweenAnimation& {
             // The end has only an x, so y must still read 10 both on the way and at the end.
             auto& a = o.AddComponent<AnchorPosXAnimation>();
             a.SetEndPos(70);
             return a;
         },
         [](engine::GameObject& o) {
             return glm::vec4(o.GetComponent<engine::RectTransform>()->anchoredPosition(), 0, 0);
         },
         V(10, 10), V(70, 10)},
        {"AnchorPosYAnimation keeps x",
         [](engine::GameObject& o) -> UITweenAnimation& {
             auto& a = o.AddComponent<AnchorPosYAnimation>();
             a.SetEndPos(-30);
             return a;
         },
         [](engine::GameObject& o) {
             return glm::vec4(o.GetComponent<engine::RectTransform>()->anchoredPosition(), 0, 0);
         },
         V(10, 10), V(10, -30)},
        {"FadeGraphicAnimation on a label",
         [](engine::GameObject& o) -> UITweenAnimation& {
             // Uses a label, not an image, to show that this animation works on another kind of
             // graphic too; only the alpha, the w of the colour, is read.
             o.AddComponent<engine::Text>();
             auto& a = o.AddComponent<FadeGraphicAnimation>();
             a.SetEndAlpha(0.25f);
             return a;
         },
         [](engine::GameObject& o) { return V(o.GetComponent<engine::Text>()->color().w); }, V(1), V(0.25f)},
        {"FadeImageAnimation",
         [](engine::GameObject& o) -> UITweenAnimation& {
             o.AddComponent<engine::Image>();
             auto& a = o.AddComponent<FadeImageAnimation>();
             a.SetEndAlpha(0);
             return a;
         },
         [](engine::GameObject& o) { return V(o.GetComponent<engine::Image>()->color().w); }, V(1), V(0)},
        {"GrayscaleFadeAnimation",
         [](engine::GameObject& o) -> UITweenAnimation& {
             // The property is given a value first, so the material has it and the fade has a
             // defined start of 0.
             o.AddComponent<engine::Image>().material().SetFloat(
                 GrayscaleFadeAnimation::GrayscaleAmountProperty, 0);
             auto& a = o.AddComponent<GrayscaleFadeAnimation>();
             a.SetEndAlpha(1);
             return a;
         },
         [](engine::GameObject& o) {
             // The fallback of -1 lies outside the 0 to 1 range, so a missing property fails the
             // check instead of passing as 0.
             return V(o.GetComponent<engine::Image>()->material().GetFloat(
                 GrayscaleFadeAnimation::GrayscaleAmountProperty, -1));
         },
         V(0), V(1)},
        {"RotateAnimation",
         [](engine::GameObject& o) -> UITweenAnimation& {
             auto& a = o.AddComponent<RotateAnimation>();
             a.SetEndRotation(90);
             // This animation starts from the plain settings, which last 1 s, so it is shortened
             // to fit the 0.5 s the shared test allows.
             Ext::SetDuration(a.TweenSettigns(), 0.5f);
             return a;
         },
         [](engine::GameObject& o) { return V(o.GetComponent<engine::RectTransform>()->rotation()); }, V(0),
         V(90)},
        {"ScaleAnimation flattens z",
         [](engine::GameObject& o) -> UITweenAnimation& {
             auto& a = o.AddComponent<ScaleAnimation>();
             // The end scale has only x and y, and z is taken to 0 along with them: (1, 1, 1)
             // becomes (2, 0.5, 0).
             a.SetEndScale({2, 0.5f});
             return a;
         },
         [](engine::GameObject& o) { return glm::vec4(o.transform().localScale(), 0); }, V(1, 1, 1),
         V(2, 0.5f, 0)},
        {"SizeDeltaAnimation",
         [](engine::GameObject& o) -> UITweenAnimation& {
             auto& a = o.AddComponent<SizeDeltaAnimation>();
             a.SetEndSizeDelta({300, 40});
             return a;
         },
         [](engine::GameObject& o) {
             return glm::vec4(o.GetComponent<engine::RectTransform>()->sizeDelta(), 0, 0);
         },
         V(100, 100), V(300, 40)},
    };
}

// True when every component lies within its two ends and at least one is clearly away from both.
// For (10, 10) to (70, 10), y never changes and only has to stay at 10, while x must have left 10
// and not yet reached 70.
bool Between(const glm::vec4& v, const glm::vec4& a, const glm::vec4& b) {
    bool moved = false;
    for (int i = 0; i < 4; ++i) {
        // The ends are sorted first because a value may fall, as from 10 to -30; the small margin
        // absorbs float error.
        const float lo = std::min(a[i], b[i]) - 1e-4f;
        const float hi = std::max(a[i], b[i]) + 1e-4f;
        if (v[i] < lo || v[i] > hi) {
            return false;
        }
        // Components with equal ends are left out, as they cannot show movement. A value still at
        // its start or already at its end gives false.
        moved = moved || (a[i] != b[i] && std::abs(v[i] - a[i]) > 1e-3f && std::abs(v[i] - b[i]) > 1e-3f);
    }
    return moved;
}

void ExpectNear(const glm::vec4& actual, const glm::vec4& expected, const std::string& what) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " [" << i << "]";
    }
}

// The element is found through the rectangle, so the members must stay in this order. Unlike the
// elements of the table test, it carries an image.
struct Animations : ::testing::Test {
    uikit_test::UiScene ui;
    engine::RectTransform& rect = ui.Element("Element", {10, 10});
    engine::GameObject& element = rect.gameObject();
};

TEST_F(Animations, EachAnimationReachesItsEndInItsDurationInRealTime) {
    for (const AnimationCase& c : AllAnimations()) {
        SCOPED_TRACE(c.name);
        uikit_test::UiScene scene;
        // Made without an image, because the rows that fade one add their own.
        engine::GameObject& o = scene.Element("Element", {10, 10}, nullptr, false).gameObject();
        UITweenAnimation& animation = c.add(o);
        ExpectNear(c.read(o), c.start, "before");
        scene.engine.time().timeScale = 0; // interface settings run in real time
        animation.Play();
        EXPECT_TRUE(animation.tween.IsActive());
        scene.Seconds(0.25);
        EXPECT_TRUE(Between(c.read(o), c.start, c.end)) << "half-way, the value is on its way";
        // 0.25 + 0.26 = 0.51 s, a little past the 0.5 s duration, so that the sum of many small
        // steps cannot fall just short of the end.
        scene.Seconds(0.26);
        ExpectNear(c.read(o), c.end, "after 0.5 s");
        EXPECT_FALSE(animation.tween.IsActive()) << "a finished tween is killed";
    }
}

TEST_F(Animations, PlayLeavesTheEarlierTweenRunning) {
    auto& animation = element.AddComponent<AnchorPosXAnimation>();
    animation.SetEndPos(100);
    animation.Play();
    // Keeps its own reference to the first tween, because the second Play puts a new one in the
    // animation's field.
    const engine::TweenRef first = animation.tween;
    ui.Seconds(0.1);
    animation.Play();
    EXPECT_FALSE(animation.tween == first);
    // Both tweens are now running on the same property. A caller that wants a clean restart has to
    // call Stop before Play.
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_TRUE(animation.tween.IsPlaying());
}

float Alpha(engine::GameObject& o) {
    return o.GetComponent<engine::Image>()->color().w;
}

// With a linear ease over 0.5 s the alpha is easy to work out: 1 - t / 0.5, so 0.8 after 0.1 s and
// 0.6 after 0.2 s.
FadeImageAnimation& LinearFade(engine::GameObject& o) {
    auto& fade = o.AddComponent<FadeImageAnimation>();
    fade.SetEndAlpha(0);
    Ext::SetEase(fade.MoveSettings(), engine::Ease::Linear);
    return fade;
}

TEST_F(Animations, TogglePauseFreezesAndResumes) {
    FadeImageAnimation& fade = LinearFade(element);
    fade.Play();
    ui.Seconds(0.1);
    fade.TogglePause();
    EXPECT_TRUE(fade.tween.IsPaused());
    const float frozen = Alpha(element);
    ui.Seconds(0.3);
    EXPECT_FLOAT_EQ(Alpha(element), frozen);
    fade.TogglePause();
    // Playing time is now 0.1 + 0.3 = 0.4 s, which leaves an alpha of about 0.2. Had the pause
    // counted, 0.7 s would have passed and the fade would be over.
    ui.Seconds(0.3);
    EXPECT_GT(Alpha(element), 0.0f) << "the paused time did not count";
    // Brings the playing time to 0.51 s, just past the end.
    ui.Seconds(0.11);
    EXPECT_FLOAT_EQ(Alpha(element), 0.0f);
}

TEST_F(Animations, StopAndCompleteActOnlyOnAPlayingTween) {
    struct Case {
        std::string name;
        // 0.2 s stops part-way through the 0.5 s fade; 0.6 s is past its end.
        double playFor;
        bool pauseFirst;
        bool complete;
        // Expected alpha right after the call, given the alpha before it.
        std::function<float(float)> after;
        // A paused tween ignores both calls and stays alive; one that was stopped, completed or
        // has run out is no longer active.
        bool activeAfter;
    };
    const Case cases[] = {
        {"stop while playing keeps the value", 0.2, false, false, [](float before) { return before; }, false},
        {"complete while playing jumps to the end", 0.2, false, true, [](float) { return 0.0f; }, false},
        {"complete while paused does nothing", 0.2, true, true, [](float before) { return before; }, true},
        {"stop while paused does nothing", 0.2, true, false, [](float before) { return before; }, true},
        {"stop after the end does nothing", 0.6, false, false, [](float before) { return before; }, false},
        {"complete after the end does nothing", 0.6, false, true, [](float before) { return before; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uikit_test::UiScene scene;
        engine::GameObject& o = scene.Element("Element").gameObject();
        FadeImageAnimation& fade = LinearFade(o);
        fade.Play();
        scene.Seconds(c.playFor);
        if (c.pauseFirst) {
            fade.TogglePause();
        }
        // Moved by hand after the end, so a completion that should not happen would show.
        if (c.playFor > 0.5) {
            o.GetComponent<engine::Image>()->SetColor({1, 1, 1, 0.3f});
        }
        const float before = Alpha(o);
        if (c.complete) {
            fade.Complete();
        } else {
            fade.Stop();
        }
        EXPECT_NEAR(Alpha(o), c.after(before), 1e-5f);
        EXPECT_EQ(fade.tween.IsActive(), c.activeAfter);
        const float settled = Alpha(o);
        // Waits as long as a whole fade, so a tween that survived the call and still ran would
        // show. The paused ones stay alive but must not move either.
        scene.Seconds(0.5);
        EXPECT_NEAR(Alpha(o), settled, 1e-5f) << "nothing moves it afterwards";
    }
}

TEST_F(Animations, ScaleUpDownPulsesToOnePointOneAndBackWhileTheGameIsPaused) {
    auto& pulse = element.AddComponent<ScaleUpDownAnimation>();
    ui.engine.time().timeScale = 0;
    pulse.Play();
    // The pulse takes 0.5 s up and 0.5 s back. The samples fall at 0.25 s growing, 0.5 s at the
    // top, 0.75 s shrinking and 1.01 s at rest.
    ui.Seconds(0.25);
    const float growing = element.transform().localScale().x;
    EXPECT_GT(growing, 1.0f);
    EXPECT_LT(growing, 1.1f);
    ui.Seconds(0.25);
    EXPECT_NEAR(element.transform().localScale().x, 1.1f, 1e-4f);
    EXPECT_NEAR(element.transform().localScale().y, 1.1f, 1e-4f);
    EXPECT_NEAR(element.transform().localScale().z, 1.1f, 1e-4f) << "uniform";
    ui.Seconds(0.25);
    const float shrinking = element.transform().localScale().x;
    EXPECT_GT(shrinking, 1.0f);
    EXPECT_LT(shrinking, 1.1f);
    ui.Seconds(0.26);
    EXPECT_NEAR(element.transform().localScale().x, 1.0f, 1e-4f);
    // The tween must be over after one pulse; a repeating one would still be active here.
    EXPECT_FALSE(pulse.tween.IsActive());
}

TEST_F(Animations, GrayscaleWorksOnAPrivateCopyOfTheMaterial) {
    auto shared = std::make_shared<engine::UiMaterial>("Grey");
    shared->SetFloat(GrayscaleFadeAnimation::GrayscaleAmountProperty, 0);
    engine::Image& image = *element.GetComponent<engine::Image>();
    engine::Image& neighbour = *ui.Element("Neighbour", {200, 0}).gameObject().GetComponent<engine::Image>();
    // Two images share one material but only one is animated, so a fade written to the shared
    // material would turn the neighbour grey as well.
    image.SetSharedMaterial(shared);
    neighbour.SetSharedMaterial(shared);
    auto& grey = element.AddComponent<GrayscaleFadeAnimation>();
    grey.SetEndAlpha(1);

    engine::LogCapture log;
    grey.Play();
    // From the first play on, the image holds its own copy. It keeps the name and has the
    // property, which is why no warning is expected at the end.
    const std::shared_ptr<engine::UiMaterial> copy = image.sharedMaterial();
    EXPECT_NE(copy, shared);
    EXPECT_EQ(copy->name(), "Grey");
    ui.Seconds(0.51);
    EXPECT_FLOAT_EQ(copy->GetFloat(GrayscaleFadeAnimation::GrayscaleAmountProperty), 1.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat(GrayscaleFadeAnimation::GrayscaleAmountProperty), 0.0f);
    EXPECT_EQ(neighbour.sharedMaterial(), shared);

    grey.SetEndAlpha(0);
    // The second play runs back from 1 to 0 on the same copy; copying each time would leave the
    // image with another material than the one held here.
    grey.Play();
    EXPECT_EQ(image.sharedMaterial(), copy) << "one copy, reused by later plays";
    ui.Seconds(0.51);
    EXPECT_FLOAT_EQ(copy->GetFloat(GrayscaleFadeAnimation::GrayscaleAmountProperty), 0.0f);
    EXPECT_EQ(log.Count("has no _GrayscaleAmount"), 0);
}

TEST_F(Animations, GrayscaleOnAMaterialWithoutThePropertyWarns) {
    // The element's image still has its default material, which has an empty name and lacks the
    // property.
    auto& grey = element.AddComponent<GrayscaleFadeAnimation>();
    grey.SetEndAlpha(1);
    engine::LogCapture log;
    grey.Play();
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Warning,
        "GrayscaleFadeAnimation on gameObject 'Element' -> material '' has no _GrayscaleAmount"));
    // The warning does not cancel the play: the tween runs on and the property ends up set to 1.
    ui.Seconds(0.51);
    EXPECT_FLOAT_EQ(element.GetComponent<engine::Image>()->material().GetFloat(
                        GrayscaleFadeAnimation::GrayscaleAmountProperty),
                    1.0f);
}

// Degrees apart, the short way round (angles read back in -180..180).
float AngleBetween(float a, float b) {
    // Adding 540 keeps the dividend positive for the angles used here, which matters because fmod
    // keeps its sign. Reading -45 against 315 gives -360 + 540 = 180, and 180 - 180 = 0, so the
    // two count as the same direction.
    return std::abs(std::fmod(a - b + 540.0f, 360.0f) - 180.0f);
}

TEST_F(Animations, RotateModesChooseTheWayRound) {
    struct Case {
        RotateMode mode;
        float halfWay;
    };
    // From 0 to 270 degrees over 1 s, linear: the short way passes -45 (315), the long way 135.
    for (const Case& c : {Case{RotateMode::Fast, 315}, Case{RotateMode::FastBeyond360, 135}}) {
        uikit_test::UiScene scene;
        engine::GameObject& o = scene.Element("Element").gameObject();
        auto& rotate = o.AddComponent<RotateAnimation>();
        rotate.SetRotateMode(c.mode);
        rotate.SetEndRotation(270);
        Ext::SetEase(rotate.TweenSettigns(), engine::Ease::Linear);
        EXPECT_FLOAT_EQ(rotate.TweenSettigns().Duration(), 1.0f) << "plain settings by default";
        rotate.Play();
        scene.Seconds(0.5);
        // Only this half-way sample tells the modes apart, since both finish facing 270 degrees.
        EXPECT_LT(AngleBetween(o.GetComponent<engine::RectTransform>()->rotation(), c.halfWay), 0.05f);
        scene.Seconds(0.51);
        EXPECT_LT(AngleBetween(o.GetComponent<engine::RectTransform>()->rotation(), 270), 0.05f);
    }
}

// A plain object has neither a rectangle nor a graphic. Each animation must report that by name
// and leave its tween reference inactive, so later calls find nothing playing.
TEST(AnimationTargets, MissingTargetWarnsAndPlaysNothing) {
    engine::Engine engine;
    engine::GameObject& plain = engine.activeScene().CreateObject("Plain");
    auto& move = plain.AddComponent<AnchorPosAnimation>();
    auto& fade = plain.AddComponent<FadeGraphicAnimation>();
    engine::LogCapture log;
    move.Play();
    fade.Play();
    EXPECT_FALSE(move.tween.IsActive());
    EXPECT_FALSE(fade.tween.IsActive());
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Warning,
        "AnchorPosAnimation on gameObject 'Plain' -> no RectTransform to animate; nothing played."));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "FadeGraphicAnimation on gameObject 'Plain' -> no Graphic to animate; nothing played."));
}

} // namespace
