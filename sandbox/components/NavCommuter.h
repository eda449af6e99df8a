#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/nav/NavAgent.h"
#include "engine/routine/Routine.h"

#include <glm/glm.hpp>
#include <vector>

namespace sandbox {

struct CommuteDef {
    // Visited in order, round and round (world positions on the navmesh).
    std::vector<glm::vec3> stops;
    // Each visit aims at a random point within this many metres of the stop (a crowd spreads
    // out instead of piling onto one spot).
    float spreadMetres = 2.0f;
    // Rest at each stop, drawn from [min, max] seconds.
    float minRestSeconds = 0.5f;
    float maxRestSeconds = 1.5f;
    // The first stop visited.
    std::size_t firstStop = 0;
};

// Sends the NavAgent on its object from stop to stop: walks, waits until it arrives, rests, goes
// on. Random choices come from the engine's seeded random source.
class NavCommuter : public engine::Component {
public:
    explicit NavCommuter(CommuteDef def) : _def(std::move(def)) {}

    int arrivals() const { return _arrivals; }

protected:
    void OnEnabled() override;

private:
    engine::Routine Commute();

    CommuteDef _def;
    engine::Ref<engine::NavAgent> _agent;
    int _arrivals = 0;
};

} // namespace sandbox
