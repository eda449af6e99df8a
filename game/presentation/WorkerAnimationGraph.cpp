/*
 * Describes how desk workers animate: a graph with a typing loop, an idle loop and a pointing
 * one-shot, and the figure settings that read it. The two functions meet through the parameter
 * name "Typing", which has to be spelled alike in both.
 */
#include "game/presentation/WorkerAnimationGraph.h"

#include "engine/anim/AnimationGraph.h"
#include "engine/figure/FigurePose.h"

namespace prison {

using engine::AnimationGraph;
using engine::AnimatorCondition;

std::shared_ptr<const AnimationGraph> MakeWorkerAnimationGraph() {
    auto g = std::make_shared<AnimationGraph>("Worker");
    g->AddBool("Typing").AddTrigger("LeftHandPointing");
    g->AddLoop({.name = "Work", .lengthSeconds = 0.5f, .conditions = {AnimatorCondition::IsTrue("Typing")}});
    // Has no condition, so it is what plays while Typing is false.
    g->AddLoop({.name = "Idle", .lengthSeconds = 3.5f});
    g->AddOneShot({.name = "Pointing", .trigger = "LeftHandPointing", .lengthSeconds = 1.0f});
    return g;
}

engine::FigurePoseDef WorkerFigurePoseDef() {
    engine::FigurePoseDef def;
    def.moveState.clear();
    def.carrying.clear();
    def.sleeping.clear();
    def.handcuffs.clear();
    def.interacting = "Typing";
    def.threatenClip.clear();
    def.cryingClip.clear();
    def.victoryClip.clear();
    def.strikesPerSecond = 3.0f;
    return def;
}

} // namespace prison
