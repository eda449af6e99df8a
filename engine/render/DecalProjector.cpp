/*
 * Turns a decal's size and its object's transform into the box, bounds and floor footprint that
 * drawing needs. Nothing derived is stored: each query starts from projectionToWorld, so a moved
 * object or a new size shows at the next call. Enabling and disabling enter and remove the decal
 * in the RenderWorld.
 */
#include "engine/render/DecalProjector.h"

#include "engine/core/Engine.h"
#include "engine/core/FailIf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

namespace engine {

DecalProjector::DecalProjector(const glm::vec3& size, std::shared_ptr<Material> material)
    : _material(std::move(material)) {
    // Goes through the same check as later changes; a refused size leaves the default of 1 on each
    // axis.
    SetSize(size);
}

void DecalProjector::SetSize(const glm::vec3& size) {
    // Infinity would pass the comparison with 0, hence the finite test.
    const bool valid = std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z) &&
                       size.x > 0 && size.y > 0 && size.z > 0;
    WARDEN_FAIL_IF(!valid, Warning, Render,
                   "DecalProjector: size (" + std::to_string(size.x) + ", " + std::to_string(size.y) + ", " +
                       std::to_string(size.z) + ") is not positive on every axis; kept (" +
                       std::to_string(_size.x) + ", " + std::to_string(_size.y) + ", " +
                       std::to_string(_size.z) + ")");
    _size = size;
}

glm::mat4 DecalProjector::projectionToWorld() const {
    // The size is applied first, along the object's own axes, and the object's transform after it.
    return glm::scale(transform().localToWorldMatrix(), _size);
}

Bounds DecalProjector::worldBounds() const {
    return Bounds{glm::vec3(-0.5f), glm::vec3(0.5f)}.Transformed(projectionToWorld());
}

std::array<glm::vec3, 4> DecalProjector::floorQuad() const {
    const glm::mat4 m = projectionToWorld();
    auto at = [&m](float x, float z) {
        return glm::vec3(m * glm::vec4(x, 0.0f, z, 1.0f));
    };
    return {at(-0.5f, 0.5f), at(0.5f, 0.5f), at(0.5f, -0.5f), at(-0.5f, -0.5f)};
}

void DecalProjector::OnEnabled() {
    engine().System<RenderWorld>().Add(*this);
}

void DecalProjector::OnDisabled() {
    if (auto* world = engine().FindSystem<RenderWorld>()) {
        world->Remove(*this);
    }
}

} // namespace engine
