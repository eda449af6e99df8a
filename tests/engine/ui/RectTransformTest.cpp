/*
 * Checks where UI rectangles end up on screen for given anchors, pivots, sizes, rotations and
 * screen sizes. A canvas turns the screen size into a scale factor, each rectangle is laid out
 * inside its parent in canvas units, and the result is read back in pixels. Expected numbers are
 * worked out by hand and compared within a small tolerance. Rectangles are read straight after a
 * change without running a frame, so the layout has to notice changes to itself, its parents and
 * the screen on its own. The remaining tests check that unusable input is refused with a warning
 * and leaves the old values in place.
 */
#include "UiTestScene.h"
#include "engine/core/Log.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::UiRect;

void ExpectRect(const UiRect& actual, const UiRect& expected, const std::string& what) {
    // A thousandth of a pixel leaves room for float rounding but not for a layout that is really
    // off.
    constexpr float kTolerance = 1e-3f;
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.width, expected.width, kTolerance) << what;
    EXPECT_NEAR(actual.height, expected.height, kTolerance) << what;
}

// One row of the layout table. The size is the part of the parent between the anchors plus
// sizeDelta. The pivot point is placed at the same fraction of the anchor box, moved by
// anchoredPosition. For the top bar in portrait this gives 1080 + 0 by 0 + 150, and its top edge
// at 1920 puts y at 1920 - 150 = 1770.
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    UiRect portrait;  // on a 1080 x 1920 screen
    UiRect landscape; // on a 1920 x 1080 screen
};

// Expected rectangles worked out by hand for both screens. Both have scale 1 under the default
// match of 0.5 (the ratios 1080/1080, 1920/1920 and 1920/1080, 1080/1920 average to 1 in log space).
const LayoutCase kLayoutCases[] = {
    {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}, {0, 0, 1920, 1080}},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-100, -200},
     {50, 100, 980, 1720},
     {50, 100, 1820, 880}},
    {"stretched, offset",
     {0, 0},
     {1, 1},
     {0, 0},
     {30, -40},
     {-60, 0},
     {30, -40, 1020, 1920},
     {30, -40, 1860, 1080}},
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {440, 910, 200, 100},
     {860, 490, 200, 100}},
    {"centred, pivot top-left, offset",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 1},
     {10, -20},
     {200, 100},
     {550, 840, 200, 100},
     {970, 420, 200, 100}},
    {"top-right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-20, -30},
     {100, 50},
     {960, 1840, 100, 50},
     {1800, 1000, 100, 50}},
    {"top-right corner, centred pivot",
     {1, 1},
     {1, 1},
     {0.5f, 0.5f},
     {-20, -30},
     {100, 50},
     {1010, 1865, 100, 50},
     {1850, 1025, 100, 50}},
    {"bottom-left corner",
     {0, 0},
     {0, 0},
     {0, 0},
     {40, 60},
     {300, 120},
     {40, 60, 300, 120},
     {40, 60, 300, 120}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 1770, 1080, 150}, {0, 930, 1920, 150}},
    {"left column, quarter width",
     {0, 0},
     {0.25f, 1},
     {0, 0.5f},
     {0, 0},
     {0, -100},
     {0, 50, 270, 1820},
     {0, 50, 480, 980}},
};

TEST(RectTransformLayout, ResolvesAnchorsAndPivotOnPortraitAndLandscapeScreens) {
    uitest::UiScene ui;
    std::vector<engine::RectTransform*> rects;
    // All rows live side by side under one root. They do not affect each other, and the loops
    // below use the index to match a rectangle to its row.
    for (const LayoutCase& c : kLayoutCases) {
        engine::RectTransform& r = engine::CreateUiObject(ui.root(), c.name);
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetAnchoredPosition(c.anchoredPosition);
        r.SetSizeDelta(c.sizeDelta);
        rects.push_back(&r);
    }
    ui.input.SetScreenSize({1080, 1920});
    for (std::size_t i = 0; i < rects.size(); ++i) {
        ExpectRect(rects[i]->ScreenRect(), kLayoutCases[i].portrait,
                   std::string("portrait: ") + kLayoutCases[i].name);
    }
    // The rectangles are not touched again: the new screen size alone has to move them.
    ui.input.SetScreenSize({1920, 1080});
    for (std::size_t i = 0; i < rects.size(); ++i) {
        ExpectRect(rects[i]->ScreenRect(), kLayoutCases[i].landscape,
                   std::string("landscape: ") + kLayoutCases[i].name);
    }
    // A half-size portrait screen has scale 0.5: the same layout in canvas units, half the pixels.
    ui.input.SetScreenSize({540, 960});
    // Both ratios are one half, 540 / 1080 and 960 / 1920, so the match value makes no difference
    // here.
    EXPECT_FLOAT_EQ(ui.canvas.scaleFactor(), 0.5f);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const UiRect& p = kLayoutCases[i].portrait;
        ExpectRect(rects[i]->ScreenRect(), {p.x * 0.5f, p.y * 0.5f, p.width * 0.5f, p.height * 0.5f},
                   std::string("half portrait: ") + kLayoutCases[i].name);
    }
}

TEST(CanvasScale, ScaleWithScreenSizeLogAveragesWidthAndHeight) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    // Match 0 follows the width, match 1 the height, and values between blend the logarithms of
    // the two ratios. At 2160 x 1920 the ratios are 2 and 1, so match 0.5 gives 2^0.5 and match
    // 0.25 gives 2^0.75. A plain average at 0.5 would give 1.5 instead of 1.41.
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.0f},
        {{540, 960}, 0.5f, 0.5f},
        {{1920, 1080}, 0.5f, 1.0f},
        {{1920, 1080}, 0.0f, 1920.0f / 1080.0f},
        {{1920, 1080}, 1.0f, 1080.0f / 1920.0f},
        {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
        {{2160, 1920}, 0.25f, std::pow(2.0f, 0.75f)},
    };
    engine::Engine engine;
    engine::Canvas& canvas = engine::CreateCanvas(engine.activeScene(), "Canvas");
    for (const Case& c : cases) {
        canvas.SetScreenSize(c.screen);
        canvas.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
        // Size in units times scale must give the screen width again, so that a stretched element
        // fills the screen exactly. The tolerance is wider because the values run into the
        // thousands.
        EXPECT_NEAR(canvas.sizeInUnits().x * canvas.scaleFactor(), c.screen.x, 1e-2f);
    }
    canvas.SetScaleMode(engine::CanvasScaleMode::ConstantPixelSize);
    // The last screen and match values are still set, and in this mode they no longer influence
    // the scale.
    canvas.SetConstantScaleFactor(2.0f);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
}

TEST(CanvasScale, RefusesNonPositiveSizesWithAWarning) {
    engine::Engine engine;
    engine::Canvas& canvas = engine::CreateCanvas(engine.activeScene(), "Canvas");
    // A valid size that differs from the defaults, so the check below can tell a kept value from a
    // reset one.
    canvas.SetScreenSize({800, 600});
    engine::LogCapture log;
    canvas.SetScreenSize({0, 600});
    // One bad component is enough to refuse the pair: the valid 100 is not taken over either. No
    // reference or match was set before, so the defaults must still be there.
    canvas.SetReferenceResolution({-1, 100});
    canvas.SetMatchWidthOrHeight(NAN);
    EXPECT_EQ(canvas.screenSize(), glm::vec2(800, 600));
    EXPECT_EQ(canvas.referenceResolution(), glm::vec2(1080, 1920));
    EXPECT_FLOAT_EQ(canvas.matchWidthOrHeight(), 0.5f);
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST(CanvasScale, FrontEndScreenSizeReachesCanvasesEnabledLater) {
    uitest::UiScene ui;
    // The size is set before the second canvas exists. The input system has to remember it and
    // hand it over when the canvas is enabled.
    ui.input.SetScreenSize({540, 960});
    engine::Canvas& later = engine::CreateCanvas(ui.engine.activeScene(), "Later");
    EXPECT_EQ(later.screenSize(), glm::vec2(540, 960));
    EXPECT_EQ(ui.canvas.screenSize(), glm::vec2(540, 960));
    engine::LogCapture log;
    // The refusal must come before the size is passed on, or the canvases would be left with
    // different values.
    ui.input.SetScreenSize({-1, 960});
    EXPECT_EQ(later.screenSize(), glm::vec2(540, 960));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "screen size"));
}

// Parent 400 x 400 centred on the 1080 x 1920 canvas (x 340..740, y 760..1160); child inset by 10.
struct NestedLayout : ::testing::Test {
    uitest::UiScene ui;
    engine::RectTransform& parent = engine::CreateUiObject(ui.root(), "Parent");
    engine::RectTransform& child = engine::CreateUiObject(parent.gameObject(), "Child");
    void SetUp() override {
        parent.SetSizeDelta({400, 400});
        child.SetAnchors({0, 0}, {1, 1});
        // The child is stretched over its parent, so a delta of -20 makes it 20 smaller in each
        // direction, which is 10 on each side.
        child.SetSizeDelta({-20, -20});
    }
};

TEST_F(NestedLayout, ChildFollowsEveryChangeAboveIt) {
    ExpectRect(child.ScreenRect(), {350, 770, 380, 380}, "initial");
    parent.SetAnchoredPosition({100, -50});
    ExpectRect(child.ScreenRect(), {450, 720, 380, 380}, "parent moved");
    // The parent shrinks about its centred pivot at x = 640 and now covers 540..740. The child
    // keeps its inset of 10 and starts at 550 with a width of 180.
    parent.SetSizeDelta({200, 400});
    ExpectRect(child.ScreenRect(), {550, 720, 180, 380}, "parent resized");
    ui.input.SetScreenSize({540, 960});
    ExpectRect(child.ScreenRect(), {275, 360, 90, 190}, "screen halved");
    // Scale through the Transform (as a transform tween would) scales about the parent's pivot.
    ui.input.SetScreenSize({1080, 1920});
    // Going back to the earlier size must give the earlier rectangle, which also sets a known
    // start for the scaling step.
    ExpectRect(child.ScreenRect(), {550, 720, 180, 380}, "screen restored");
    parent.transform().SetLocalScale({2, 2, 1});
    // The parent's pivot is at (640, 910). The child's left edge was 90 away from it and is now
    // 180 away, at 460, and its lower edge went from 190 to 380 away, at 530.
    ExpectRect(child.ScreenRect(), {460, 530, 360, 760}, "parent scaled by its transform");
}

TEST_F(NestedLayout, ReparentingLaysTheChildOutInItsNewParent) {
    engine::RectTransform& other = uitest::Box(ui.root(), "Other", {0, 0}, {100, 60});
    ExpectRect(child.ScreenRect(), {350, 770, 380, 380}, "before");
    // The child keeps its anchors and its delta of -20, so in a parent of 100 x 60 it becomes 80 x
    // 40.
    child.SetParent(&other);
    ExpectRect(child.ScreenRect(), {10, 10, 80, 40}, "under the new parent");
    // The plain GameObject path is seen as well.
    child.gameObject().SetParent(&parent.gameObject(), false);
    ExpectRect(child.ScreenRect(), {350, 770, 380, 380}, "back");
}

TEST_F(NestedLayout, RotationAndScaleTurnTheCornersAboutThePivot) {
    // Anchors that meet in one point turn sizeDelta into the plain size and take the stretching
    // out of the numbers below.
    child.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    child.SetSizeDelta({200, 100}); // centred at (540, 960)
    child.SetRotation(90);
    EXPECT_NEAR(child.rotation(), 90.0f, 1e-4f);
    // Corners (-100, -50), (-100, 50), (100, 50), (100, -50) about the centre, turned a quarter
    // counter-clockwise: (x, y) -> (-y, x).
    const auto corners = child.ScreenCorners();
    // Corners keep their index while turning: the first one, (-100, -50), becomes (50, -100) and
    // lands at (590, 860), now at the lower right.
    const glm::vec2 expected[4] = {{590, 860}, {490, 860}, {490, 1060}, {590, 1060}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3f) << "corner " << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3f) << "corner " << i;
    }
    // A quarter turn swaps the sides, so the bounds are 100 wide and 200 high around the same
    // centre.
    ExpectRect(child.ScreenRect(), {490, 860, 100, 200}, "bounds of the turned rectangle");

    child.SetRotation(45);
    child.SetLocalScale({0.5f, 0.5f});
    // 100 x 50 after scaling; its corner (50, 25) from the centre is 75 / sqrt(2) away on each axis.
    const float half = (50 + 25) / std::sqrt(2.0f);
    ExpectRect(child.ScreenRect(), {540 - half, 960 - half, 2 * half, 2 * half}, "45 degrees, half scale");
    EXPECT_TRUE(child.ContainsScreenPoint({540 + 28, 960 + 28})); // 40 along the long axis (half: 50)
    EXPECT_FALSE(
        child.ContainsScreenPoint({540 + 45, 960 - 45})); // in the bounds, 64 off the short axis (25)
    // A scale of zero flattens the rectangle to a line, so even its own centre does not count as
    // inside. The test for a point has to cope with a shape that cannot be scaled back.
    child.SetLocalScale({0, 1});
    EXPECT_FALSE(child.ContainsScreenPoint({540, 960}));
}

TEST(RectTransformInput, RefusesNonNumbersAndKeepsTheLayout) {
    uitest::UiScene ui;
    engine::RectTransform& r = uitest::Box(ui.root(), "Box", {10, 20}, {30, 40});
    engine::LogCapture log;
    r.SetAnchoredPosition({NAN, 0});
    // An infinite component is refused with the same message as a non-number, and the valid 1
    // beside it is dropped with it. Together with the calls around it this makes the three
    // warnings counted below.
    r.SetSizeDelta({1, INFINITY});
    r.SetRotation(NAN);
    EXPECT_EQ(log.Count("is not a number"), 3);
    // The warning names the object, which is what makes it traceable in a scene full of
    // rectangles.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Box'"));
    ExpectRect(r.ScreenRect(), {10, 20, 30, 40}, "unchanged");
}

TEST(RectTransformInput, SetSizeAccountsForTheAnchorBox) {
    uitest::UiScene ui;
    engine::RectTransform& r = engine::CreateUiObject(ui.root(), "Half");
    // The anchor box is the left half of the canvas, 540 x 1920 units.
    r.SetAnchors({0, 0}, {0.5f, 1});
    r.SetSize({300, 1920});
    // The setter stores the difference between the wanted size and the anchor box: 300 - 540 =
    // -240 across and 1920 - 1920 = 0 upwards.
    EXPECT_EQ(r.sizeDelta(), glm::vec2(300 - 540, 0));
    // Adding the stored difference to the anchor box gives the requested width again.
    EXPECT_FLOAT_EQ(r.rect().width, 300);
}

} // namespace
