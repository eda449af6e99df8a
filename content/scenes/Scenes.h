#pragma once

#include <memory>

namespace engine {
class Engine;
}

namespace prison {
struct Level;
}

namespace content {

// The start-up scene: one Initializer, which brings up the services and loads "Game".
constexpr const char* kStartupScene = "Startup";
constexpr const char* kGameScene = "Game";

// Registers the start-up scene and, with a level, the game: its templates, the wallet's
// application-wide binding and the "Game" scene built from `level`.
void RegisterScenes(engine::Engine& engine, std::shared_ptr<const prison::Level> level = nullptr);

} // namespace content
