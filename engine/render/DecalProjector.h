#pragma once

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

#include <array>
#include <glm/glm.hpp>
#include <memory>

namespace engine {

// A decal projected down its object's local -Y onto what lies inside its box: on the floor, a
// quad of size.x by size.z with the material's look (a zone marking, a stain). Only the state;
// listed in the RenderWorld while live.
class DecalProjector : public Component {
public:
    DecalProjector() = default;
    DecalProjector(const glm::vec3& size, std::shared_ptr<Material> material);

    // Metres: width (x), projection depth (y), length (z), centred on the object.
    const glm::vec3& size() const { return _size; }
    // A size that is not positive on every axis is refused with a warning.
    void SetSize(const glm::vec3& size);

    const std::shared_ptr<Material>& material() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    // Maps the unit cube [-0.5, 0.5]^3 onto the projection box in the world.
    glm::mat4 projectionToWorld() const;
    Bounds worldBounds() const;
    // The footprint on the object's local y = 0 plane, in the world: what a floor decal covers.
    // Counter-clockwise seen from above ((b - a) x (c - a) points along the object's +Y).
    std::array<glm::vec3, 4> floorQuad() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class RenderWorld;
    glm::vec3 _size{1.0f};
    std::shared_ptr<Material> _material;
    int _renderSlot = -1;
};

} // namespace engine
