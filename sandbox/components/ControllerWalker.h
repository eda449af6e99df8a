#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace sandbox {

struct ControllerWalkDef {
    // Walks along this world direction (horizontal) for `distance` metres, rests, walks back.
    glm::vec3 direction{0, 0, 1};
    float distance = 6.0f;
    float speed = 3.0f;
    float restSeconds = 0.6f;
    float gravity = 20.0f; // m/s^2 pulling down while airborne
};

// Walks the CharacterController on its object to and fro: each frame it asks the controller to
// move by the walking offset plus gravity, so the controller climbs ramps and steps and slides
// along walls on the way. Faces the way it walks.
class ControllerWalker : public engine::Component {
public:
    explicit ControllerWalker(const ControllerWalkDef& def) : _def(def) {}

    float highestFeet() const { return _highest; }
    int legs() const { return _legs; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    ControllerWalkDef _def;
    glm::vec3 _legStart{0.0f};
    float _sign = 1;
    float _rest = 0;
    float _fallSpeed = 0;
    float _highest = 0;
    int _legs = 0;
};

} // namespace sandbox
