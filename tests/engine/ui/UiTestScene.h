#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInputSystem.h"

#include <glm/glm.hpp>
#include <string>

namespace uitest {

// Fixed-size element anchored at the parent's bottom-left corner, pivot bottom-left, so its
// screen rectangle reads straight from the arguments on a 1:1 canvas.
inline engine::RectTransform& Box(engine::GameObject& parent, const std::string& name, glm::vec2 position,
                                  glm::vec2 size) {
    engine::RectTransform& rect = engine::CreateUiObject(parent, name);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// The same with a raycast-target image.
inline engine::RectTransform& ImageBox(engine::GameObject& parent, const std::string& name,
                                       glm::vec2 position, glm::vec2 size) {
    engine::RectTransform& rect = Box(parent, name, position, size);
    rect.gameObject().AddComponent<engine::Image>();
    return rect;
}

// An engine with one canvas at the reference resolution (1 canvas unit = 1 pixel).
struct UiScene {
    engine::Engine engine;
    engine::Canvas& canvas = engine::CreateCanvas(engine.activeScene(), "Canvas");
    engine::UiInputSystem& input = engine.System<engine::UiInputSystem>();

    engine::GameObject& root() { return canvas.gameObject(); }
    void Frame() { engine.Step(1.0f / 60.0f); }
    void Tap(int id, glm::vec2 at) {
        input.PushPointerDown(id, at);
        input.PushPointerUp(id, at);
        Frame();
    }
};

} // namespace uitest
