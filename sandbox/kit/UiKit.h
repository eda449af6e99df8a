#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "sandbox/kit/Palette.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class GameObject;
}

// Interface building blocks of the sandbox scenes. Positions and sizes in canvas units.
namespace sandbox {

// Where an element sits in its parent: both anchors at `anchor`, its pivot there too, offset by
// `position`: Place({0.5f, 1}, {0, -40}, size) hangs it from the middle of the top edge.
struct UiPlace {
    glm::vec2 anchor{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

// Rounds a graphic's corners by `radius` canvas units (half the shorter side makes a pill or a
// circle); with a `border`, only a band that wide inside the outline is drawn (a ring).
void RoundShape(engine::Graphic& graphic, float radius, float border = 0.0f);

engine::RectTransform& AddElement(engine::GameObject& parent, std::string name, const UiPlace& place);
// An element with a plain image: panels, tracks, swatches. Decorations pass `catchesPointer` false.
engine::Image& AddImage(engine::GameObject& parent, std::string name, const UiPlace& place, glm::vec4 colour,
                        bool catchesPointer = false);
// A text label filling its parent's rectangle (inset by `margin` units).
engine::Text& AddLabel(engine::GameObject& parent, std::string name, std::string text, float fontSize,
                       engine::HorizontalAlign horizontal = engine::HorizontalAlign::Center,
                       engine::VerticalAlign vertical = engine::VerticalAlign::Middle,
                       glm::vec4 colour = palette::kInk, float margin = 0.0f);

// A progress ring: a full track ring with a radially filled ring over it, filling clockwise from
// the top. Returns the filled image.
engine::Image& AddProgressRing(engine::GameObject& parent, std::string name, const UiPlace& place,
                               glm::vec4 colour, float startFill = 0.0f);
// A horizontal bar filling from the left over a track. Returns the filled image.
engine::Image& AddProgressBar(engine::GameObject& parent, std::string name, const UiPlace& place,
                              glm::vec4 colour, float startFill = 0.0f);

// A button with a caption. The caption label is the button object's first child.
engine::Button& AddButton(engine::GameObject& parent, std::string name, const UiPlace& place,
                          const std::string& caption, glm::vec4 colour = palette::kButton);

// A check box with a caption to its right; its mark shows while it is on.
engine::Toggle& AddToggle(engine::GameObject& parent, std::string name, const UiPlace& place,
                          const std::string& caption, bool isOn);

// The on-screen joystick over `area` (a touch area that catches the pointer, drawn see-through),
// with its ring and knob drawn on the canvas root (a JoystickView on the ring keeps them in place).
engine::Joystick& AddJoystick(engine::GameObject& canvasRoot, const UiPlace& area, float radius = 140.0f);

} // namespace sandbox
