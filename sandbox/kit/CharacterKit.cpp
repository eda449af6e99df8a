/*
 * Assembles animated figures in a scene and gives them one animation graph per engine.
 * AddCharacter places the root, builds the body, then adds the components that animate it;
 * CharacterGraph finds the graph in the engine's resource store, or makes and stores it on first
 * use.
 */
#include "sandbox/kit/CharacterKit.h"

#include "engine/anim/AnimationGraph.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/figure/CharacterAnimationGraph.h"
#include "engine/figure/FigureBuilder.h"
#include "engine/figure/FigurePose.h"
#include "engine/resources/ResourceStore.h"
#include "sandbox/components/LocomotionAnimator.h"

namespace sandbox {

namespace {
// The store keeps mutable assets; the shared graph is read-only, so it travels in a holder.
struct CharacterGraphAsset {
    std::shared_ptr<const engine::AnimationGraph> graph;
};
} // namespace

std::shared_ptr<const engine::AnimationGraph> CharacterGraph(engine::Engine& engine) {
    constexpr const char* kName = "sandbox/character-graph";
    engine::ResourceStore& store = engine.resources();
    if (auto asset = store.Load<CharacterGraphAsset>(kName)) {
        // The caller gets its own share of the graph, so the graph stays alive even if the holder
        // is released.
        return asset->graph;
    }
    auto asset =
        std::make_shared<CharacterGraphAsset>(CharacterGraphAsset{engine::MakeCharacterAnimationGraph()});
    store.Add(kName, asset);
    return asset->graph;
}

engine::Animator& AddCharacter(engine::Scene& scene, std::string name, const CharacterDef& def) {
    engine::GameObject& root = scene.CreateObject(std::move(name));
    root.transform().SetPosition(def.position);
    root.transform().SetEulerAngles({0, def.yawDegrees, 0});
    engine::BuildFigure(root, def.figure);
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetGraph(CharacterGraph(scene.engine()));
    // When this is off, nothing here feeds speed to the animator, so the caller has to drive it
    // through the returned reference.
    if (def.animateFromSpeed) {
        root.AddComponent<LocomotionAnimator>(def.fullWalkSpeed);
    }
    root.AddComponent<engine::FigurePose>();
    return animator;
}

} // namespace sandbox
