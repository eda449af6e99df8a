/*
 * Boxes a transformed box by moving all eight corners, since a rotation can make any of them the
 * extreme one.
 */
#include "engine/render/Bounds.h"

namespace engine {

Bounds Bounds::Transformed(const glm::mat4& m) const {
    Bounds out;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) != 0 ? max.x : min.x, (i & 2) != 0 ? max.y : min.y,
                               (i & 4) != 0 ? max.z : min.z);
        const glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1.0f));
        // The first corner replaces the default origin box.
        if (i == 0) {
            out.min = out.max = p;
        } else {
            out.Encapsulate(p);
        }
    }
    return out;
}

} // namespace engine
