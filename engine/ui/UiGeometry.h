#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

// A rectangle in screen pixels (origin bottom-left, +y up) or in canvas units.
struct UiRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// A 2D affine map: p' = axisX * p.x + axisY * p.y + origin.
struct UiAffine {
    glm::vec2 axisX{1, 0};
    glm::vec2 axisY{0, 1};
    glm::vec2 origin{0, 0};

    glm::vec2 Apply(glm::vec2 p) const { return axisX * p.x + axisY * p.y + origin; }
    UiAffine operator*(const UiAffine& local) const {
        return {axisX * local.axisX.x + axisY * local.axisX.y, axisX * local.axisY.x + axisY * local.axisY.y,
                Apply(local.origin)};
    }
    float Determinant() const { return axisX.x * axisY.y - axisY.x * axisX.y; }
    // The inverse; a degenerate map (zero scale) gives `ok = false` and the identity.
    UiAffine Inverse(bool& ok) const;
    // No rotation or shear: a rectangle maps to an axis-aligned rectangle.
    bool isAxisAligned() const { return axisX.y == 0 && axisY.x == 0; }
};

inline UiAffine UiAffine::Inverse(bool& ok) const {
    const float det = Determinant();
    ok = det != 0;
    if (!ok) {
        return {};
    }
    const float inv = 1.0f / det;
    UiAffine r;
    r.axisX = glm::vec2(axisY.y, -axisX.y) * inv;
    r.axisY = glm::vec2(-axisY.x, axisX.x) * inv;
    r.origin = -(r.axisX * origin.x + r.axisY * origin.y);
    return r;
}

// Counts changes that can alter what a pointer hits (layout, activation, raycast flags), so the
// input system knows when its hit snapshot is stale. Process-wide; only ever grows.
class UiChanges {
public:
    static void Mark() { ++_count; }
    static std::uint64_t Count() { return _count; }
    // Globally unique stamps for cached layout results.
    static std::uint64_t NextStamp() { return ++_stamp; }

private:
    static inline std::uint64_t _count = 1;
    static inline std::uint64_t _stamp = 0;
};

} // namespace engine
