/*
 * Drives DesktopInput with hand-made SDL events and checks what reaches the UI pointers and the
 * on-screen joystick. Mouse and finger events become pointers in screen pixels counted from the
 * bottom left, which can grab the joystick. Keys and gamepad axes are kept as held state and
 * become a device direction that UpdateJoystick passes to the joystick as external input. Frame
 * keeps the order events, UpdateJoystick, engine step. The conversion of raw stick values is also
 * tested without an engine.
 */
#include "frontends/desktop/DesktopInput.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInputSystem.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Synthesised SDL events, as the window's event queue would deliver them.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, not pixels. The touch argument names the
// device: SDL_MOUSE_TOUCHID there marks a touch that SDL made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event Axis(SDL_JoystickID which, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = which;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// A high-DPI window: 540 x 960 window units over a 1080 x 1920 drawable (2 pixels per unit), a
// canvas at its reference resolution (1 canvas unit = 1 pixel) and a joystick over the lower half
// of the screen with a ring radius of 100 pixels.
struct DesktopInputFixture : ::testing::Test {
    static constexpr float kRadius = 100.0f;
    // Members are built in declaration order, so the engine must stay first: the ones below take
    // it or objects from its scene.
    engine::Engine engine;
    engine::UiInputSystem& ui = engine.System<engine::UiInputSystem>();
    engine::Canvas& canvas = engine::CreateCanvas(engine.activeScene(), "Canvas");
    engine::Joystick& stick = MakeJoystick(canvas.gameObject(), "Stick");
    frontend::DesktopInput input{engine};

    DesktopInputFixture() {
        input.SetWindowSize({540, 960}, {1080, 1920});
        ui.SetScreenSize({1080, 1920});
    }

    static engine::Joystick& MakeJoystick(engine::GameObject& parent, const std::string& name) {
        engine::RectTransform& area = engine::CreateUiObject(parent, name);
        // The area spans the full width and the lower half of the parent. With a zero size delta
        // that is 1080 x 960 pixels here, so a pointer with y above 960 misses it.
        area.SetAnchors({0, 0}, {1, 0.5f});
        area.SetSizeDelta({0, 0});
        area.gameObject().AddComponent<engine::Image>();
        return area.gameObject().AddComponent<engine::Joystick>(engine::JoystickDef{.radius = kRadius});
    }

    // Delivers the events, then runs a frame as the window loop does.
    void Frame(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) {
            // HandleEvent is expected to return true even for events that change nothing, such as
            // the right button or an unknown finger.
            EXPECT_TRUE(input.HandleEvent(e)) << "event type " << e.type;
        }
        input.UpdateJoystick();
        engine.Step(1.0f / 60.0f);
    }
};

TEST_F(DesktopInputFixture, WindowPixelsBecomeDrawablePixelsFromTheBottom) {
    // The centre of the window pixel, doubled, with y counted from the bottom.
    ExpectNear(input.WindowToScreen(0, 0), {1, 1919}, "top-left pixel");
    ExpectNear(input.WindowToScreen(539, 959), {1079, 1}, "bottom-right pixel");
    // Across, (100 + 0.5) * 2 = 201; up, 1920 - (700 + 0.5) * 2 = 519.
    ExpectNear(input.WindowToScreen(100, 700), {201, 519}, "inside");
    input.SetWindowSize({540, 960}, {540, 960});
    ExpectNear(input.WindowToScreen(100, 700), {100.5f, 259.5f}, "one pixel per unit");
    input.SetWindowSize({0, 960}, {540, 960}); // refused: the previous size stays
    ExpectNear(input.WindowToScreen(100, 700), {100.5f, 259.5f}, "after a bad size");
}

TEST_F(DesktopInputFixture, ScriptedMouseDragDeflectsTheJoystick) {
    struct Step {
        const char* what;
        glm::ivec2 windowOffset; // from the press, in window units (y down)
        glm::vec2 expected;
    };
    const float diagonal = 1.0f / std::sqrt(2.0f);
    // Each offset is measured from the press, not from the previous step. A move of 25 units is 50
    // pixels, half the ring, and reads as 0.5. The offset (2, 2) is about 5.7 pixels, or 0.057 of
    // the radius, and reads as zero. The long pull is cut to length 1, which leaves 0.707 on each
    // axis.
    const Step steps[] = {
        {"right by the radius (50 units = 100 px)", {50, 0}, {1, 0}},
        {"up by half the radius", {0, -25}, {0, 0.5f}},
        {"inside the dead zone", {2, 2}, {0, 0}},
        {"down and left, beyond the ring", {-200, 200}, {-diagonal, -diagonal}},
    };
    const glm::ivec2 press{100, 700};
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, press.x, press.y)});
    ASSERT_TRUE(stick.isHeld());
    EXPECT_EQ(stick.heldPointerId(), frontend::kMousePointerId);
    ExpectNear(stick.ringCenter(), {201, 519}, "the ring appears under the press");
    for (const Step& s : steps) {
        const glm::ivec2 at = press + s.windowOffset;
        Frame({MouseMotion(at.x, at.y)});
        ExpectNear(stick.Direction(), s.expected, s.what);
    }
    // The release comes at the window's corner, far from the press, and must still end the drag.
    Frame({MouseButton(SDL_MOUSEBUTTONUP, 0, 0)});
    EXPECT_FALSE(stick.isHeld());
    ExpectNear(stick.Direction(), {0, 0}, "released");
}

// SDL can report one touch as a finger event and again as a mouse event marked SDL_TOUCH_MOUSEID.
// Taking both would give one finger two pointers.
TEST_F(DesktopInputFixture, OnlyTheLeftButtonOfTheRealMousePresses) {
    // The right button, and SDL's mouse copy of a touch, press nothing.
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 700, SDL_BUTTON_RIGHT),
           MouseButton(SDL_MOUSEBUTTONDOWN, 100, 700, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(ui.pressedPointerCount(), 0u);
    // Motion with no button held is not a drag.
    Frame({MouseMotion(150, 700)});
    EXPECT_EQ(ui.pressedPointerCount(), 0u);
    EXPECT_FALSE(stick.isHeld());
}

// Pointer ids are small numbers unrelated to SDL's finger ids: 501 becomes 1 and 502 becomes 2. A
// lifted finger frees its id for reuse. The y axis is flipped: 0.75 down a 1920 pixel screen is
// 480 from the bottom.
TEST_F(DesktopInputFixture, FingersDragTheJoystickAndGetTheirOwnPointers) {
    // Finger positions are fractions of the window from the top-left.
    Frame({Finger(SDL_FINGERDOWN, 501, 0.25f, 0.75f)});
    ASSERT_TRUE(stick.isHeld());
    EXPECT_EQ(stick.heldPointerId(), 1);
    ExpectNear(stick.ringCenter(), {270, 480}, "ring under the first finger");

    // A second finger elsewhere is pointer 2 and leaves the stick alone.
    Frame({Finger(SDL_FINGERDOWN, 502, 0.5f, 0.1f),
           Finger(SDL_FINGERMOTION, 501, 0.25f + 50.0f / 1080, 0.75f)});
    ASSERT_NE(ui.FindPointer(2), nullptr);
    ExpectNear(ui.FindPointer(2)->position, {540, 1728}, "second finger");
    ExpectNear(stick.Direction(), {0.5f, 0}, "first finger moved 50 px right", 1e-3f);

    // The first finger lifts; the next new finger takes the free id 1 again.
    Frame({Finger(SDL_FINGERUP, 501, 0.25f, 0.75f)});
    EXPECT_FALSE(stick.isHeld());
    Frame({Finger(SDL_FINGERDOWN, 503, 0.75f, 0.9f)});
    ASSERT_TRUE(stick.isHeld());
    EXPECT_EQ(stick.heldPointerId(), 1);
    EXPECT_EQ(ui.pressedPointerCount(), 2u);

    // Moves and lifts of unknown fingers, and the mouse's copies as touches, change nothing.
    Frame({Finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f), Finger(SDL_FINGERUP, 999, 0.1f, 0.1f),
           Finger(SDL_FINGERDOWN, 7, 0.1f, 0.9f, SDL_MOUSE_TOUCHID)});
    EXPECT_EQ(ui.pressedPointerCount(), 2u);
}

TEST_F(DesktopInputFixture, MovementKeysSteerTheJoystickWithUnitDiagonals) {
    struct Case {
        std::vector<SDL_Scancode> held;
        glm::vec2 expected;
    };
    const float d = 1.0f / std::sqrt(2.0f);
    // Opposite keys cancel before the length is settled: A and D leave up at full length, and W
    // with Up stays 1 rather than 2.
    const Case cases[] = {
        {{}, {0, 0}},
        {{SDL_SCANCODE_W}, {0, 1}},
        {{SDL_SCANCODE_S}, {0, -1}},
        {{SDL_SCANCODE_A}, {-1, 0}},
        {{SDL_SCANCODE_RIGHT}, {1, 0}},
        {{SDL_SCANCODE_W, SDL_SCANCODE_D}, {d, d}},
        {{SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT}, {-d, -d}},
        {{SDL_SCANCODE_W, SDL_SCANCODE_UP}, {0, 1}},                 // the same way twice
        {{SDL_SCANCODE_W, SDL_SCANCODE_S}, {0, 0}},                  // opposite keys cancel
        {{SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_UP}, {0, 1}}, // what is left
        {{SDL_SCANCODE_Q, SDL_SCANCODE_SPACE}, {0, 0}},              // not movement keys
    };
    for (const Case& c : cases) {
        std::string what = "keys";
        for (SDL_Scancode code : c.held) {
            what += std::string(" ") + SDL_GetScancodeName(code);
            input.HandleEvent(Key(SDL_KEYDOWN, code));
        }
        ExpectNear(input.deviceDirection(), c.expected, what);
        input.UpdateJoystick();
        ExpectNear(stick.externalInput(), c.expected, what);
        ExpectNear(stick.Direction(), c.expected, what);
        EXPECT_NEAR(glm::length(stick.Direction()), glm::length(c.expected), 1e-5f) << what;
        // Keys count as held until their release arrives, so leftovers would steer the next case.
        for (SDL_Scancode code : c.held) {
            input.HandleEvent(Key(SDL_KEYUP, code));
        }
    }
    input.UpdateJoystick();
    ExpectNear(stick.externalInput(), {0, 0}, "all released");
}

// Both keys count separately: if D's release cleared the whole direction, the arrow would stop
// steering while still down.
TEST_F(DesktopInputFixture, LettingGoOfOneOfTwoKeysForTheSameWayKeepsIt) {
    input.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_D));
    input.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
    input.HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_D));
    ExpectNear(input.deviceDirection(), {1, 0}, "the arrow is still held");
    input.HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_RIGHT));
    ExpectNear(input.deviceDirection(), {0, 0}, "both released");
}

// W is pressed once and stays held, so the new joystick must be steered from the stored key state
// and found afresh, not through a remembered object. After the second frame stick refers to a
// destroyed object and must not be used.
TEST_F(DesktopInputFixture, TheJoystickOfANewSceneIsFound) {
    input.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    Frame({});
    ExpectNear(stick.externalInput(), {0, 1}, "first joystick");

    engine.Destroy(stick.gameObject());
    Frame({}); // gone at the end of this frame
    engine::Joystick& next = MakeJoystick(canvas.gameObject(), "NextStick");
    Frame({});
    ExpectNear(next.externalInput(), {0, 1}, "the joystick made later");
}

TEST(StickDirection, DeadZoneAndFullTravel) {
    struct Case {
        const char* what;
        Sint16 x, y;
        glm::vec2 expected;
    };
    const float d = 1.0f / std::sqrt(2.0f);
    // 0.2 * 32767 is 6553.4, cut to 6553, which falls just inside the zone.
    const Sint16 zone = static_cast<Sint16>(0.2f * 32767); // the default dead zone
    // Travel past the dead zone is stretched to fill 0 to 1: a tilt of 0.6 gives (0.6 - 0.2) / (1
    // - 0.2) = 0.5. The drift case has length 4243 of 32767, about 0.13, so it reads as rest. The
    // corner would be about 1.41 long and is cut to 1.
    const Case cases[] = {
        {"at rest", 0, 0, {0, 0}},
        {"drift inside the dead zone", 3000, -3000, {0, 0}},
        {"on the dead zone's edge", zone, 0, {0, 0}},
        {"halfway past the dead zone", static_cast<Sint16>(0.6f * 32767), 0, {0.5f, 0}},
        {"full right", 32767, 0, {1, 0}},
        {"full left (one step longer)", -32768, 0, {-1, 0}},
        {"SDL's y points down", 0, 32767, {0, -1}},
        {"full up", 0, -32768, {0, 1}},
        {"corner of the square range", 32767, -32767, {d, d}},
    };
    for (const Case& c : cases) {
        const glm::vec2 got = frontend::StickDirection(c.x, c.y, 0.2f);
        ExpectNear(got, c.expected, c.what, 1e-3f);
        // A raw -32768 over 32767 is about 1.00003, which this bound would catch if the length
        // were not limited.
        EXPECT_LE(glm::length(got), 1.0f + 1e-6f) << c.what;
    }
}

TEST_F(DesktopInputFixture, GamepadStickSteersAndTheLongerDeviceWins) {
    Frame({Axis(3, SDL_CONTROLLER_AXIS_LEFTX, 32767), Axis(3, SDL_CONTROLLER_AXIS_LEFTY, 0)});
    ExpectNear(stick.externalInput(), {1, 0}, "stick full right");
    // The right stick and triggers do not steer.
    Frame({Axis(3, SDL_CONTROLLER_AXIS_LEFTX, 2000), Axis(3, SDL_CONTROLLER_AXIS_RIGHTX, 32767),
           Axis(3, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)});
    ExpectNear(stick.externalInput(), {0, 0}, "left stick in the dead zone");

    // Half a tilt against a held key: the key's full length wins; without it, the stick.
    Frame({Axis(3, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(0.6f * 32767)),
           Key(SDL_KEYDOWN, SDL_SCANCODE_W)});
    ExpectNear(stick.externalInput(), {0, 1}, "key over a half tilt", 1e-3f);
    // No new axis event is sent here; the last value, 0.6 of full travel, counts again once the
    // key is up.
    Frame({Key(SDL_KEYUP, SDL_SCANCODE_W)});
    ExpectNear(stick.externalInput(), {0.5f, 0}, "the stick alone", 1e-3f);

    // A removed controller stops steering.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal, SDL puts the instance id in this field, the same number the axis events
    // carry, so it picks out the controller that was steering.
    removed.cdevice.which = 3;
    Frame({removed});
    ExpectNear(stick.externalInput(), {0, 0}, "controller removed");
}

TEST_F(DesktopInputFixture, ReleaseAllLetsGoWithoutClicking) {
    // The mouse takes the joystick; the finger, at y 1728, is above its area and becomes a second
    // pointer. A key and a full stick are held as well, so each kind of input has something to let
    // go.
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 700), Finger(SDL_FINGERDOWN, 1, 0.5f, 0.1f),
           Key(SDL_KEYDOWN, SDL_SCANCODE_A), Axis(0, SDL_CONTROLLER_AXIS_LEFTY, -32768)});
    ASSERT_TRUE(stick.isHeld());
    EXPECT_EQ(ui.pressedPointerCount(), 2u);
    input.ReleaseAll();
    Frame({});
    EXPECT_EQ(ui.pressedPointerCount(), 0u);
    EXPECT_FALSE(stick.isHeld());
    ExpectNear(stick.Direction(), {0, 0}, "nothing held");
    // The real release arriving later is ignored rather than reported as a stray pointer.
    engine::LogCapture log;
    Frame({MouseButton(SDL_MOUSEBUTTONUP, 100, 700), Finger(SDL_FINGERUP, 1, 0.5f, 0.1f)});
    // The text after the check is built only when it fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

} // namespace
