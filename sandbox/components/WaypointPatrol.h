#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <glm/glm.hpp>
#include <vector>

namespace sandbox {

struct PatrolDef {
    // Visited in order, then again from the first (world positions).
    std::vector<glm::vec3> points;
    float speed = 2.0f;        // metres per second
    float pauseSeconds = 0.4f; // rest at each point
    // Turn to face the way it walks.
    bool faceTravel = true;
};

// Walks its object from point to point with a routine: one step per frame towards the next point,
// a rest there (WaitForSeconds), on to the next. Starts over from its position when re-enabled.
class WaypointPatrol : public engine::Component {
public:
    explicit WaypointPatrol(PatrolDef def) : _def(std::move(def)) {}

    // Points reached since creation.
    int pointsReached() const { return _reached; }
    const PatrolDef& def() const { return _def; }

protected:
    void OnEnabled() override;

private:
    engine::Routine Walk();
    engine::Routine WalkTo(glm::vec3 point);

    PatrolDef _def;
    int _reached = 0;
};

} // namespace sandbox
