#pragma once

#include "engine/tween/Tweens.h"

#include <string>

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

// Tweens of interface values; each dies with the component it animates.
namespace tweens {

Tween AnchorPos(RectTransform& rect, const glm::vec2& end, float seconds);
Tween SizeDelta(RectTransform& rect, const glm::vec2& end, float seconds);
// A canvas group's alpha.
Tween Fade(CanvasGroup& group, float end, float seconds);
// A graphic's colour alpha.
Tween Fade(Graphic& graphic, float end, float seconds);
// A float property of the graphic's own material (made on first use, see Graphic::material()).
Tween MaterialFloat(Graphic& graphic, const std::string& property, float end, float seconds);

} // namespace tweens
} // namespace engine
