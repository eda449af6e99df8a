#pragma once

#include <glm/glm.hpp>

namespace engine {

// Axis-aligned box by its corners. A default box is the point at the origin.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    bool Contains(const glm::vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    // Grows the box to hold the point.
    void Encapsulate(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // The axis-aligned box around this box's eight corners moved by `m`.
    Bounds Transformed(const glm::mat4& m) const;

    static Bounds FromCenterSize(const glm::vec3& center, const glm::vec3& size) {
        return Bounds{center - size * 0.5f, center + size * 0.5f};
    }
};

} // namespace engine
