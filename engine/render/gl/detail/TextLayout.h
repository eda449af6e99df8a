#pragma once

// Internal to the GL renderer (no GL here).
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine::gl {

class FontAtlas;

// A glyph placed in a label's own space (canvas units, +y up), with its atlas texels.
struct PlacedGlyph {
    glm::vec2 min{0};
    glm::vec2 max{0};
    glm::vec2 texelMin{0}; // atlas texel at (min.x, max.y): the bitmap's top-left
    glm::vec2 texelMax{0}; // at (max.x, min.y)
};

struct TextStyle {
    int font = 0;
    float fontSize = 36; // em size, canvas units
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
};

// Lays `text` out in `rect`: lines break at '\n' and, when a line would pass the rectangle's
// width, at the last space before it (a word longer than the width stays whole). Lines are
// aligned within the rectangle; text taller than it overflows at the side away from the alignment.
void LayoutText(FontAtlas& atlas, const std::string& text, const TextStyle& style, const UiRect& rect,
                std::vector<PlacedGlyph>& out);

} // namespace engine::gl
