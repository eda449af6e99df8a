#pragma once

#include "engine/anim/AnimationGraph.h"

#include <memory>

namespace engine {
class Engine;
}

namespace content {

// The characters' animation graph, made once and shared through the resource store.
std::shared_ptr<const engine::AnimationGraph> CharacterGraph(engine::Engine& engine);

} // namespace content
