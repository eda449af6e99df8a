#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/nav/NavAgent.h"
#include "engine/routine/Routine.h"

#include <glm/glm.hpp>

namespace sandbox {

struct WanderDef {
    // The area (world x, z) whose navmesh points are picked at random.
    glm::vec2 areaMin{-5.0f};
    glm::vec2 areaMax{5.0f};
    float minRestSeconds = 0.5f;
    float maxRestSeconds = 2.5f;
};

// Walks the NavAgent on its object to a random reachable point of an area, rests, and picks
// another, for ever. Random choices come from the engine's seeded random source.
class NavWanderer : public engine::Component {
public:
    explicit NavWanderer(const WanderDef& def) : _def(def) {}

    int arrivals() const { return _arrivals; }

protected:
    void OnEnabled() override;

private:
    engine::Routine Wander();

    WanderDef _def;
    engine::Ref<engine::NavAgent> _agent;
    int _arrivals = 0;
};

} // namespace sandbox
