/*
 * Builds the character graph by declaring the parameters, then the loops in order of priority,
 * then the one-shots. Conditions and triggers refer to parameters by name, so a renamed parameter
 * must change in both places. The result is returned as const, which lets several animators share
 * it.
 */
#include "game/presentation/CharacterAnimationGraph.h"

#include "engine/anim/AnimationGraph.h"

namespace prison {

using engine::AnimationGraph;
using engine::AnimatorCondition;

std::shared_ptr<const AnimationGraph> MakeCharacterAnimationGraph() {
    auto g = std::make_shared<AnimationGraph>("Character");
    g->AddFloat("MoveState")
        .AddBool("Carrying")
        .AddBool("Sleeping")
        .AddBool("Interacting")
        .AddBool("Handcuffs")
        .AddBool("Broke")
        .AddInteger("InteractingType")
        .AddTrigger("Pointing")
        .AddTrigger("Threaten")
        .AddTrigger("Crying")
        .AddTrigger("Victory");
    // Order settles overlaps: a character both sleeping and carrying plays Sleep, and one that
    // carries while moving plays Carry, not Walk.
    g->AddLoop(
        {.name = "Sleep", .lengthSeconds = 4.0f, .conditions = {AnimatorCondition::IsTrue("Sleeping")}});
    // One hammer strike per cycle: FigurePose paces the strikes by this clip's time.
    g->AddLoop(
        {.name = "Work", .lengthSeconds = 0.6f, .conditions = {AnimatorCondition::IsTrue("Interacting")}});
    // A prisoner breaking at a window or crack (posed like work by the prisoners' figures).
    g->AddLoop({.name = "Break", .lengthSeconds = 0.5f, .conditions = {AnimatorCondition::IsTrue("Broke")}});
    g->AddLoop(
        {.name = "Carry", .lengthSeconds = 1.0f, .conditions = {AnimatorCondition::IsTrue("Carrying")}});
    // The comparison is strict: a MoveState of exactly 0.1 still idles.
    g->AddLoop({.name = "Walk",
                .lengthSeconds = 1.0f,
                .conditions = {AnimatorCondition::Greater("MoveState", 0.1f)}});
    // Has no condition and so always holds; it must stay the last loop, or those after it would
    // never play.
    g->AddLoop({.name = "Idle", .lengthSeconds = 3.5f});
    // The end handler is found by its text, so the receiver must use the same spelling.
    g->AddOneShot(
        {.name = "Threaten", .trigger = "Threaten", .lengthSeconds = 1.2f, .endHandler = "OnThreatenEnd"});
    g->AddOneShot(
        {.name = "Crying", .trigger = "Crying", .lengthSeconds = 2.0f, .endHandler = "OnCryingEnd"});
    g->AddOneShot({.name = "Pointing", .trigger = "Pointing", .lengthSeconds = 1.0f});
    g->AddOneShot({.name = "Victory", .trigger = "Victory", .lengthSeconds = 1.0f});
    return g;
}

} // namespace prison
