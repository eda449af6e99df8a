#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace sandbox {

struct OrbitDef {
    // Centre of the circle, in the parent's space (world for a root object).
    glm::vec3 centre{0.0f};
    float radius = 2.0f;
    // Seconds per turn; negative turns the other way.
    float periodSeconds = 4.0f;
    float phaseDegrees = 0.0f;
    // Rises and falls this many metres twice per turn, for a livelier path.
    float bobHeight = 0.0f;
};

// Moves its object round a horizontal circle, with scaled time.
class Orbiter : public engine::Component {
public:
    explicit Orbiter(const OrbitDef& def) : _def(def) {}

protected:
    void OnCreate() override { Place(); }
    void OnFrame() override;

private:
    void Place();

    OrbitDef _def;
    double _seconds = 0;
};

} // namespace sandbox
