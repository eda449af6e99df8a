#pragma once

#include <glm/glm.hpp>

namespace frontend {

// How many pixels a browser canvas draws for its size on the page: the device pixel ratio, at most 2,
// and at most 1080 pixels across (phones with dense screens would otherwise draw four times the
// pixels for little gain). Input in CSS pixels.
struct CanvasSize {
    glm::ivec2 pixels{0};
    // Drawing pixels per CSS pixel.
    float scale = 1.0f;
};

inline constexpr float kMaxPixelRatio = 2.0f;
inline constexpr int kMaxPixelsAcross = 1080;

CanvasSize FitCanvas(glm::vec2 cssSize, float devicePixelRatio);

} // namespace frontend
