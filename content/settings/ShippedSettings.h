#pragma once

#include <memory>

namespace engine {
class Engine;
}
namespace Marlin {
class MarlinSettings;
}

namespace content {

// The framework settings the game ships with: the publisher initializer, the general JSON
// client, the haptics client; the first scene "Game" loads with withheld activation.
std::shared_ptr<Marlin::MarlinSettings> MakeShippedSettings();
// Puts them in the engine's resource store under "MarlinSettings".
void RegisterShippedSettings(engine::Engine& engine);

} // namespace content
