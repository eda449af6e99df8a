#pragma once

#include <memory>

namespace engine {
class AnimationGraph;
}

namespace prison {

// The animation graph every character of the prison plays; its parameter and clip names are
// engine::FigurePoseDef's defaults, so a FigurePose follows it as it stands.
// Parameters: float MoveState; bools Carrying, Sleeping, Interacting, Handcuffs; triggers
// Pointing, Threaten, Crying, Victory; int InteractingType (the staff's repaired object type).
// Loops, first that holds: Sleep (Sleeping), Work (Interacting), Carry (Carrying),
// Walk (MoveState > 0.1), Idle.
// One-shots, started by the trigger of the same name: Threaten 1.2 s (end handler
// "OnThreatenEnd"), Crying 2.0 s ("OnCryingEnd"), Pointing 1.0 s, Victory 1.0 s.
// Each call makes a new graph: build it once and hand the same pointer to every animator.
std::shared_ptr<const engine::AnimationGraph> MakeCharacterAnimationGraph();

} // namespace prison
