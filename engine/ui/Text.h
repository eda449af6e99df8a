#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// A text label laid out in the rectangle. Font size in canvas units.
class Text : public Graphic {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float fontSize() const { return _fontSize; }
    // Non-positive or non-number sizes are refused with a warning.
    void SetFontSize(float units);
    HorizontalAlign horizontalAlign() const { return _horizontal; }
    VerticalAlign verticalAlign() const { return _vertical; }
    void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
        _horizontal = horizontal;
        _vertical = vertical;
    }

private:
    std::string _text;
    float _fontSize = 36;
    HorizontalAlign _horizontal = HorizontalAlign::Left;
    VerticalAlign _vertical = VerticalAlign::Top;
};

} // namespace engine
