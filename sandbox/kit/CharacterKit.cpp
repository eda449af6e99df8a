/*
 * Builds animated figures in a scene and gives them all one animation graph. AddCharacter
 * assembles the root object and its components, and asks CharacterGraph for the graph; that
 * function looks in the engine's resource store first and builds the graph only when the store has
 * none under its name. Conditions and triggers refer to the graph's parameters by string, so
 * renaming a parameter means changing each clip that tests it.
 */
#include "sandbox/kit/CharacterKit.h"

#include "engine/anim/AnimationGraph.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/figure/FigureBuilder.h"
#include "engine/figure/FigurePose.h"
#include "engine/resources/ResourceStore.h"
#include "sandbox/components/LocomotionAnimator.h"

namespace sandbox {

namespace {

// The sandbox's example character graph: FigurePose's parameter and clip names, and two gesture
// end handlers for the gesture timers to count.
std::shared_ptr<const engine::AnimationGraph> MakeExampleGraph() {
    // Filled through a non-const pointer, then returned as a pointer to const, so the figures
    // sharing the graph cannot alter it for one another.
    auto g = std::make_shared<engine::AnimationGraph>("Character");
    g->AddFloat("MoveState")
        .AddBool("Carrying")
        .AddBool("Sleeping")
        .AddBool("Interacting")
        .AddBool("Handcuffs")
        .AddTrigger("Pointing")
        .AddTrigger("Threaten")
        .AddTrigger("Crying")
        .AddTrigger("Victory");
    g->AddLoop({.name = "Sleep",
                .lengthSeconds = 4.0f,
                .conditions = {engine::AnimatorCondition::IsTrue("Sleeping")}});
    // One hammer strike per cycle: FigurePose paces the strikes by this clip's time.
    g->AddLoop({.name = "Work",
                .lengthSeconds = 0.6f,
                .conditions = {engine::AnimatorCondition::IsTrue("Interacting")}});
    g->AddLoop({.name = "Carry",
                .lengthSeconds = 1.0f,
                .conditions = {engine::AnimatorCondition::IsTrue("Carrying")}});
    // MoveState is speed over fullWalkSpeed, so at the default 3 m/s this clip needs a smoothed
    // speed above 0.3 m/s; slower drift does not count as walking.
    g->AddLoop({.name = "Walk",
                .lengthSeconds = 1.0f,
                .conditions = {engine::AnimatorCondition::Greater("MoveState", 0.1f)}});
    g->AddLoop({.name = "Idle", .lengthSeconds = 3.5f});
    g->AddOneShot(
        {.name = "Threaten", .trigger = "Threaten", .lengthSeconds = 1.2f, .endHandler = "OnThreatenEnd"});
    g->AddOneShot(
        {.name = "Crying", .trigger = "Crying", .lengthSeconds = 2.0f, .endHandler = "OnCryingEnd"});
    g->AddOneShot({.name = "Pointing", .trigger = "Pointing", .lengthSeconds = 1.0f});
    g->AddOneShot({.name = "Victory", .trigger = "Victory", .lengthSeconds = 1.0f});
    return g;
}

// The store keeps mutable assets; the shared graph is read-only, so it travels in a holder.
struct CharacterGraphAsset {
    std::shared_ptr<const engine::AnimationGraph> graph;
};
} // namespace

std::shared_ptr<const engine::AnimationGraph> CharacterGraph(engine::Engine& engine) {
    constexpr const char* kName = "sandbox/character-graph";
    engine::ResourceStore& store = engine.resources();
    if (auto asset = store.Load<CharacterGraphAsset>(kName)) {
        return asset->graph;
    }
    auto asset = std::make_shared<CharacterGraphAsset>(CharacterGraphAsset{MakeExampleGraph()});
    // Must use the name that Load looks up above; under another name, every call would build a
    // fresh graph.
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
    // When this is off, nothing here writes MoveState, so the caller drives it through the
    // returned animator.
    if (def.animateFromSpeed) {
        root.AddComponent<LocomotionAnimator>(def.fullWalkSpeed);
    }
    root.AddComponent<engine::FigurePose>();
    return animator;
}

} // namespace sandbox
