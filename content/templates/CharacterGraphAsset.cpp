/*
 * Looks the graph up in the engine's store by name and makes it only on a miss, so later calls get
 * the same one.
 */
#include "content/templates/CharacterGraphAsset.h"

#include "engine/core/Engine.h"
#include "engine/resources/ResourceStore.h"
#include "game/presentation/CharacterAnimationGraph.h"

namespace content {

namespace {
// The type under which the store holds the graph; load and add must both use it.
struct CharacterGraphAsset {
    std::shared_ptr<const engine::AnimationGraph> graph;
};
} // namespace

std::shared_ptr<const engine::AnimationGraph> CharacterGraph(engine::Engine& engine) {
    constexpr const char* kName = "prison/character-graph";
    if (auto asset = engine.resources().Load<CharacterGraphAsset>(kName)) {
        return asset->graph;
    }
    auto asset =
        std::make_shared<CharacterGraphAsset>(CharacterGraphAsset{prison::MakeCharacterAnimationGraph()});
    engine.resources().Add(kName, asset);
    return asset->graph;
}

} // namespace content
