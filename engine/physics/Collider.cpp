/*
 * Ties a collider's life to the physics world. Enabling reports a bad size and then registers,
 * disabling unregisters but keeps the world pointer, and destroying calls Forget and drops that
 * pointer.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

ColliderRole Collider::role() const {
    // isTrigger wins when both flags are set, so such a collider never acts as a character.
    if (isTrigger) {
        return ColliderRole::Trigger;
    }
    return isCharacter ? ColliderRole::Character : ColliderRole::Static;
}

void Collider::OnEnabled() {
    const std::string problem = DescribeBadSize();
    if (!problem.empty()) {
        Log::Warning(LogTag::Physics, "collider on '" + gameObject().name() + "': " + problem);
    }
    _world = &engine().System<PhysicsWorld>();
    _world->Register(*this);
}

void Collider::OnDisabled() {
    if (_world != nullptr) {
        _world->Unregister(*this);
    }
}

void Collider::OnDestroyed() {
    if (_world != nullptr) {
        _world->Forget(*this);
    }
    _world = nullptr;
}

glm::mat3 Collider::WorldAxes() const {
    return glm::mat3_cast(transform().rotation());
}

glm::vec3 Collider::WorldScale() const {
    // Mirrored objects have negative scale factors; only the magnitude is handed on.
    return glm::abs(transform().lossyScale());
}

} // namespace engine
