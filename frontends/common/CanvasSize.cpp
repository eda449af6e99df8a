/*
 * Derives a canvas's pixel size and scale from its CSS size and the device pixel ratio, within
 * fixed limits.
 */
#include "frontends/common/CanvasSize.h"

#include <algorithm>
#include <cmath>

namespace frontend {

CanvasSize FitCanvas(glm::vec2 cssSize, float devicePixelRatio) {
    CanvasSize size;
    // The negated form also refuses NaN, which a <= 0 test would let through.
    if (!(cssSize.x > 0.0f) || !(cssSize.y > 0.0f)) {
        return size;
    }
    float ratio = std::isfinite(devicePixelRatio) && devicePixelRatio > 0.0f ? devicePixelRatio : 1.0f;
    ratio = std::min(ratio, kMaxPixelRatio);
    // Limiting the ratio rather than the width keeps the proportions.
    ratio = std::min(ratio, static_cast<float>(kMaxPixelsAcross) / cssSize.x);
    size.scale = ratio;
    size.pixels = {std::max(1, static_cast<int>(std::lround(cssSize.x * ratio))),
                   std::max(1, static_cast<int>(std::lround(cssSize.y * ratio)))};
    return size;
}

} // namespace frontend
