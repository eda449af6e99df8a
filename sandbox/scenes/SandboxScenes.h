#pragma once

#include "sandbox/SandboxCatalog.h"

#include <vector>

namespace engine {
class Engine;
class Scene;
} // namespace engine

// The builders of the sandbox's scenes, one file each.
namespace sandbox {

// Every built-in scene with its name and description, in catalogue order.
std::vector<SandboxScene> BuiltinScenes();

void BuildRoutinesScene(engine::Engine& engine, engine::Scene& scene);
void BuildTriggersScene(engine::Engine& engine, engine::Scene& scene);
void BuildCrowdScene(engine::Engine& engine, engine::Scene& scene);
void BuildCharactersScene(engine::Engine& engine, engine::Scene& scene);
void BuildCamerasScene(engine::Engine& engine, engine::Scene& scene);
void BuildUiScene(engine::Engine& engine, engine::Scene& scene);
void BuildEffectsScene(engine::Engine& engine, engine::Scene& scene);
void BuildAudioScene(engine::Engine& engine, engine::Scene& scene);
void BuildShowcaseScene(engine::Engine& engine, engine::Scene& scene);

} // namespace sandbox
