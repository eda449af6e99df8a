#pragma once

namespace engine {
class Engine;
}

namespace content {

// The start-up scene: one Initializer, which brings up the services and loads "Game".
constexpr const char* kStartupScene = "Startup";
constexpr const char* kGameScene = "Game";

// Registers every scene the game ships with.
void RegisterScenes(engine::Engine& engine);

} // namespace content
