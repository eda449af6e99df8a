/*
 * Turns the browser's touch, mouse, key, visibility and blur events into engine input. The
 * constructor registers free callbacks with `this` as their user data, and they forward to the
 * public methods. Touch and Mouse push pointer events as they arrive, whereas Key records held
 * movement keys that UpdateJoystick later hands to the feed. ReleaseAll ends whatever is still
 * pressed when the page loses focus or is hidden. Positions depend on the size and scale last
 * accepted by SetCanvas.
 */
#include "frontends/web/WebInput.h"

#include "engine/core/Engine.h"
#include "engine/ui/BackButton.h"
#include "engine/ui/UiInputSystem.h"
#include "frontends/common/BackgroundPause.h"

#include <algorithm>
#include <cstring>
#include <emscripten/html5.h>

namespace frontend {
namespace {

constexpr int kMousePointerId = 0;
constexpr const char* kCanvas = "#canvas";

EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* e, void* user) {
    auto* input = static_cast<WebInput*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event also lists fingers that did not change. Forwarding those on a touchend would
        // lift fingers that are still down.
        if (t.isChanged) {
            input->Touch(eventType, t.identifier,
                         {static_cast<float>(t.targetX), static_cast<float>(t.targetY)});
        }
    }
    return EM_TRUE; // no scrolling, zooming or copied mouse events
}

EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* e, void* user) {
    static_cast<WebInput*>(user)->Mouse(eventType, e->button,
                                        {static_cast<float>(e->targetX), static_cast<float>(e->targetY)});
    return EM_TRUE;
}

EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* e, void* user) {
    static_cast<WebInput*>(user)->Key(e->code, eventType == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_FALSE; // the page keeps its own keys (reload, zoom)
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebInput*>(user)->Visibility(e->hidden != 0);
    return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
    static_cast<WebInput*>(user)->ReleaseAll();
    return EM_FALSE;
}

// Returns the index into _held: 0 up, 1 down, 2 left, 3 right, or -1 for another key. The row
// order must match the arguments in UpdateJoystick.
int MovementKey(const char* code) {
    static constexpr const char* kKeys[4][2] = {
        {"KeyW", "ArrowUp"}, {"KeyS", "ArrowDown"}, {"KeyA", "ArrowLeft"}, {"KeyD", "ArrowRight"}};
    for (int d = 0; d < 4; ++d) {
        if (std::strcmp(code, kKeys[d][0]) == 0 || std::strcmp(code, kKeys[d][1]) == 0) {
            return d;
        }
    }
    return -1;
}

} // namespace

WebInput::WebInput(engine::Engine& engine, BackgroundPause& pause)
    : _engine(engine), _pause(pause), _feed(engine) {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    // Moves and releases anywhere on the page, so a drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);
}

WebInput::~WebInput() {
    // The callbacks hold a raw `this`, so they must be gone before the object is. This call clears
    // every listener registered through emscripten's html5 API, including those set elsewhere.
    emscripten_html5_remove_all_event_listeners();
}

void WebInput::SetCanvas(glm::vec2 cssSize, float scale) {
    // A zero or negative measure is ignored and the last good size and scale stay in use.
    if (cssSize.x > 0 && cssSize.y > 0 && scale > 0) {
        _css = cssSize;
        _scale = scale;
    }
}

// Flips y, as CSS counts down from the top, and scales to drawing pixels. With a 540 x 960 canvas
// and scale 2, CSS (100, 60) becomes (200, (960 - 60) * 2) = (200, 1800).
glm::vec2 WebInput::ToScreen(glm::vec2 css) const {
    return {css.x * _scale, (_css.y - css.y) * _scale};
}

void WebInput::Touch(int eventType, long identifier, glm::vec2 css) {
    engine::UiInputSystem& ui = _engine.System<engine::UiInputSystem>();
    const glm::vec2 at = ToScreen(css);
    auto found = _touches.find(identifier);
    if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART) {
        // A second start for a finger already tracked is dropped, so its pointer does not go down
        // twice.
        if (found != _touches.end()) {
            return;
        }
        // Takes the lowest id not in use, starting above the mouse's 0: with 1 and 3 held, the
        // next finger gets 2.
        int id = 1;
        while (
            std::any_of(_touches.begin(), _touches.end(), [id](const auto& t) { return t.second == id; })) {
            ++id;
        }
        _touches.emplace(identifier, id);
        // The id is stored before the press is pushed; later moves and the release look it up by
        // the browser's identifier.
        ui.PushPointerDown(id, at);
    } else if (found == _touches.end()) {
        // Happens after ReleaseAll has emptied the map: a finger still on the glass is ignored
        // until it touches down anew.
        return;
    } else if (eventType == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        ui.PushPointerMove(found->second, at);
    } else {
        // Both end and cancel arrive here. The id is read before the erase, which invalidates
        // `found`.
        ui.PushPointerUp(found->second, at);
        _touches.erase(found);
    }
}

void WebInput::Mouse(int eventType, int button, glm::vec2 css) {
    engine::UiInputSystem& ui = _engine.System<engine::UiInputSystem>();
    if (eventType == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        // Hovering pushes nothing; moves count only during a press that began on the canvas.
        if (_mouseDown) {
            ui.PushPointerMove(kMousePointerId, ToScreen(css));
        }
        return;
    }
    if (button != 0) {
        return;
    }
    // _mouseDown pairs each press with one release. A mouseup from a press begun off the canvas,
    // or one already ended by ReleaseAll, is dropped.
    if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN && !_mouseDown) {
        _mouseDown = true;
        ui.PushPointerDown(kMousePointerId, ToScreen(css));
    } else if (eventType == EMSCRIPTEN_EVENT_MOUSEUP && _mouseDown) {
        _mouseDown = false;
        ui.PushPointerUp(kMousePointerId, ToScreen(css));
    }
}

void WebInput::Key(const char* code, bool down) {
    if (down && std::strcmp(code, "Escape") == 0) {
        _engine.System<engine::BackButton>().Press();
        return;
    }
    const int direction = MovementKey(code);
    if (direction >= 0) {
        _held[direction] = down;
    }
}

void WebInput::Visibility(bool hidden) {
    if (hidden) {
        // Presses are ended before the pause is set, so none is left held when the page is shown
        // again.
        ReleaseAll();
    }
    _pause.SetMinimised(hidden);
}

void WebInput::ReleaseAll() {
    engine::UiInputSystem& ui = _engine.System<engine::UiInputSystem>();
    // Released off the screen, so a button held when the page went away does not click.
    const glm::vec2 offScreen{-1.0f, -1.0f};
    if (_mouseDown) {
        ui.PushPointerUp(kMousePointerId, offScreen);
        _mouseDown = false;
    }
    for (const auto& [identifier, id] : _touches) {
        ui.PushPointerUp(id, offScreen);
    }
    // Cleared only after the loop has pushed a release for each id.
    _touches.clear();
    std::fill(std::begin(_held), std::end(_held), false);
}

void WebInput::UpdateJoystick() {
    // Pushed even when no key is held, so letting go of the last key also reaches the feed.
    _feed.Push(KeyboardDirection(_held[0], _held[1], _held[2], _held[3]));
}

} // namespace frontend
