#pragma once

#include <future>
#include <memory>

namespace engine {
class Engine;
}
namespace Marlin {
class IdToSfxList;
}

namespace content {

// The resource name of the game's sound catalogue; the sound-effect player finds it by type.
constexpr const char* kSfxCatalogueName = "audio/SfxCatalogue";

// Builds the game's sound catalogue, one entry per sound the game asks for, and adds it and
// its clips (named "audio/<id>", variants "audio/<id>_<n>") to the engine's resource store.
// Call before the sound-effect player comes to life. The clips are synthesized on the first
// call in the process and shared by later calls (clips are immutable).
std::shared_ptr<Marlin::IdToSfxList> RegisterSfxCatalogue(engine::Engine& engine);

// Starts synthesizing the catalogue's clips on another thread, so that a start-up can open its
// window and read its level meanwhile; RegisterSfxCatalogue then waits for what is left. Keep the
// future until then (its destructor waits for the synthesis).
std::future<void> StartSfxSynthesis();

} // namespace content
