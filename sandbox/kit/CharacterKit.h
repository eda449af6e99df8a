#pragma once

#include "engine/anim/Animator.h"
#include "engine/figure/FigureDef.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class AnimationGraph;
class Engine;
class GameObject;
class Scene;
} // namespace engine

namespace sandbox {

// The example character graph, made once per engine and shared by every
// sandbox figure through the resource store.
std::shared_ptr<const engine::AnimationGraph> CharacterGraph(engine::Engine& engine);

struct CharacterDef {
    engine::FigureDef figure;
    glm::vec3 position{0.0f}; // of the feet, world
    float yawDegrees = 0.0f;  // 0 faces +Z
    // Sets MoveState from how fast the object goes (walkers, agents, the player).
    bool animateFromSpeed = true;
    // Speed, m/s, that reads as a full walk.
    float fullWalkSpeed = 3.0f;
};

// A posed figure: a root object at the feet with the figure built under it, an Animator playing
// the character graph, the LocomotionAnimator (when asked) and the FigurePose, in that order, so
// the pose reads the speed of the same frame. Returns the root's animator.
engine::Animator& AddCharacter(engine::Scene& scene, std::string name, const CharacterDef& def);

} // namespace sandbox
