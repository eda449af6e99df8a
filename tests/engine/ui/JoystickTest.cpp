/*
 * Drives an on-screen joystick by queuing pointer events on the UI input system, stepping the
 * engine and reading the stick's state back. The pointer helpers each step one frame, so an
 * assertion placed after them sees the event already handled. The scene runs on a canvas where one
 * unit is one pixel, which lets the tests write offsets directly as fractions of the radius.
 * Further tests mix in external input, switch the object off and on, and follow the stick's
 * binding in the scene's container.
 */
#include "engine/ui/Joystick.h"

#include "UiTestScene.h"
#include "engine/core/Log.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr float kRadius = 100.0f;

// A joystick over the lower half of the 1080 x 1920 screen, radius 100 units, default dead zone.
struct JoystickFixture : ::testing::Test {
    // Declared first because the two references below are initialised from objects created inside
    // this scene's engine.
    uitest::UiScene ui;
    engine::RectTransform& area = uitest::ImageBox(ui.root(), "StickArea", {0, 0}, {1080, 960});
    engine::Joystick& stick =
        area.gameObject().AddComponent<engine::Joystick>(engine::JoystickDef{.radius = kRadius});

    void Press(int id, glm::vec2 at) {
        ui.input.PushPointerDown(id, at);
        ui.Frame();
    }
    void MoveTo(int id, glm::vec2 at) {
        ui.input.PushPointerMove(id, at);
        ui.Frame();
    }
    void Release(int id, glm::vec2 at) {
        ui.input.PushPointerUp(id, at);
        ui.Frame();
    }
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    // The tolerance is absolute because many expected components are zero, where a relative one
    // would leave no room for rounding.
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(JoystickFixture, ScriptedDragGivesTheDeflection) {
    const glm::vec2 press{300, 400};
    struct Step {
        const char* what;
        glm::vec2 offset; // from the press point, in pixels (= units here)
        glm::vec2 expected;
    };
    // An offset of (300, 300) is about 424 units long, so it is cut to length 1 with its direction
    // kept, which leaves 1/sqrt(2), about 0.707, on each axis.
    const float diagonal = 1.0f / std::sqrt(2.0f);
    // Offsets count from the press point, not from the previous step. The dead zone is measured on
    // the length: (5, 5) is about 7.07 units, or 0.07 of the radius, and reads as zero. Past it
    // the value is not rescaled, so 11 units give 0.11.
    const Step steps[] = {
        {"right by the full radius", {kRadius, 0}, {1, 0}},
        {"half up", {0, kRadius / 2}, {0, 0.5f}},
        {"inside the dead zone", {kRadius * 0.05f, kRadius * 0.05f}, {0, 0}},
        {"just past the dead zone", {0, -kRadius * 0.11f}, {0, -0.11f}},
        {"beyond the ring, diagonally", {300, 300}, {diagonal, diagonal}},
        {"far left", {-1000, 0}, {-1, 0}},
    };
    Press(1, press);
    EXPECT_TRUE(stick.isHeld());
    ExpectNear(stick.ringCenter(), press, "the ring appears at the press");
    ExpectNear(stick.Direction(), {0, 0}, "pressed, not moved");
    for (const Step& s : steps) {
        MoveTo(1, press + s.offset);
        ExpectNear(stick.Direction(), s.expected, s.what);
        EXPECT_LE(glm::length(stick.Direction()), 1.0f + 1e-6f) << s.what;
        EXPECT_LE(glm::length(stick.knobPosition() - stick.ringCenter()), kRadius + 1e-3f) << s.what;
    }
    // These two rely on the last step of the table being the far left one.
    EXPECT_FLOAT_EQ(stick.Horizontal(), -1.0f);
    EXPECT_NEAR(stick.Vertical(), 0.0f, 1e-6f);
    // The knob follows the pointer within the ring, even outside the area.
    MoveTo(1, press + glm::vec2(0, 1500));
    ExpectNear(stick.knobPosition(), press + glm::vec2(0, kRadius), "knob on the ring");
    Release(1, press + glm::vec2(0, 1500));
    EXPECT_FALSE(stick.isHeld());
    ExpectNear(stick.Direction(), {0, 0}, "released");
    // The area starts at the origin and is 1080 x 960, so its centre is (540, 480).
    ExpectNear(stick.knobPosition(), {540, 480}, "knob back at the area's centre");
}

TEST_F(JoystickFixture, SmallMovesCountBeforeTheDragThreshold) {
    stick.SetDeadZone(0.05f);
    Press(1, {500, 500});
    MoveTo(1, {508, 500}); // 8 px: under the 10 px click threshold, past the 5 px dead zone
    // 8 of 100 units is 0.08. A stick that waited for the click threshold to be passed would still
    // read zero here.
    EXPECT_NEAR(stick.Horizontal(), 0.08f, 1e-5f);
}

TEST_F(JoystickFixture, RadiusIsInReferencePixels) {
    ui.input.SetScreenSize({540, 960}); // scale 0.5: the radius is 50 px
    EXPECT_FLOAT_EQ(stick.radiusPixels(), 50.0f);
    Press(1, {100, 100});
    MoveTo(1, {125, 100});
    // 25 px from the press over a radius of 50 px gives one half.
    EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-5f);
}

TEST_F(JoystickFixture, OnePointerHoldsTheStick) {
    Press(1, {300, 300});
    Press(2, {800, 300}); // a second finger in the area does not take over
    MoveTo(2, {900, 300});
    EXPECT_EQ(stick.heldPointerId(), 1);
    ExpectNear(stick.Direction(), {0, 0}, "second finger ignored");
    // Lifting a finger that does not hold the stick must not let go of it.
    Release(2, {900, 300});
    EXPECT_TRUE(stick.isHeld());
    MoveTo(1, {300, 250});
    ExpectNear(stick.Direction(), {0, -0.5f}, "first finger still drives");
}

TEST_F(JoystickFixture, PressOutsideTheAreaDoesNothing) {
    // The area ends at y = 960, so this press lands above it.
    Press(1, {500, 1500});
    EXPECT_FALSE(stick.isHeld());
    MoveTo(1, {500, 500});
    ExpectNear(stick.Direction(), {0, 0}, "a drag that started elsewhere");
}

TEST_F(JoystickFixture, FixedRingStaysAtTheAreaCentre) {
    stick.SetFloating(false);
    // 50 units right of the centre over a radius of 100 gives 0.5 without any move. A floating
    // ring would appear under the finger and read zero.
    Press(1, {540 + 50, 480});
    ExpectNear(stick.ringCenter(), {540, 480}, "ring");
    ExpectNear(stick.Direction(), {0.5f, 0}, "a press off-centre deflects at once");
}

TEST_F(JoystickFixture, StrongerOfTouchAndExternalInputWins) {
    stick.SetExternalInput({0, 0.3f});
    ExpectNear(stick.Direction(), {0, 0.3f}, "external only");
    // The length is 5, so dividing by it gives (0.6, 0.8).
    stick.SetExternalInput({3, 4});
    ExpectNear(stick.Direction(), {0.6f, 0.8f}, "clamped to length 1");
    stick.SetExternalInput({0, -0.3f});
    Press(1, {500, 500});
    // The touch has length 0.5 against 0.3 from outside. The longer vector is taken whole; the two
    // are not added.
    MoveTo(1, {550, 500});
    ExpectNear(stick.Direction(), {0.5f, 0}, "touch is longer");
    // Now the touch has length 0.2, so the external 0.3 takes over while the finger is still down.
    MoveTo(1, {520, 500});
    ExpectNear(stick.Direction(), {0, -0.3f}, "external is longer");
    Release(1, {520, 500});
    ExpectNear(stick.Direction(), {0, -0.3f}, "released: external stays");
    engine::LogCapture log;
    // The refused value leaves the earlier one in place and logs a single line.
    stick.SetExternalInput({NAN, 0});
    ExpectNear(stick.externalInput(), {0, -0.3f}, "non-number refused");
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(JoystickFixture, DisablingReleasesTheStick) {
    Press(1, {500, 500});
    MoveTo(1, {600, 500});
    // No frame is stepped before the check, so the release has to happen during deactivation
    // itself.
    area.gameObject().SetActive(false);
    EXPECT_FALSE(stick.isHeld());
    area.gameObject().SetActive(true);
    ExpectNear(stick.Direction(), {0, 0}, "at rest after reactivation");
    MoveTo(1, {650, 500}); // the old press does not come back
    ExpectNear(stick.Direction(), {0, 0}, "still at rest");
}

} // namespace

// The front end finds the stick in the scene's container; a destroyed stick leaves no binding
// behind, and one destroyed after a newer one was made leaves the newer one bound.
TEST_F(JoystickFixture, TheLivingStickIsBoundInItsScenesContainer) {
    engine::di::Container& container = ui.engine.activeScene().container();
    EXPECT_EQ(container.Resolve<engine::Joystick>(), &stick);
    engine::RectTransform& otherArea = uitest::ImageBox(ui.root(), "OtherArea", {0, 960}, {1080, 960});
    auto& newer = otherArea.gameObject().AddComponent<engine::Joystick>();
    EXPECT_EQ(container.Resolve<engine::Joystick>(), &newer);
    // The newer stick holds the binding by now, so removing the older one must not clear it. The
    // fixture's area and stick must not be used after this.
    ui.engine.Destroy(area.gameObject());
    ui.Frame();
    EXPECT_EQ(container.Resolve<engine::Joystick>(), &newer);
    ui.engine.Destroy(otherArea.gameObject());
    ui.Frame();
    EXPECT_EQ(container.Resolve<engine::Joystick>(), nullptr);
}
