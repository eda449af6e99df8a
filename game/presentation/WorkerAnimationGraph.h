#pragma once

#include <memory>

namespace engine {
class AnimationGraph;
struct FigurePoseDef;
} // namespace engine

namespace prison {

// The animation graph of the desk and counter workers (ReceptionManAnimationController): bool
// Typing (loop Work while it holds, Idle otherwise) and trigger LeftHandPointing (one-shot
// Pointing, 1 s). Each call makes a new graph: build it once and share it.
std::shared_ptr<const engine::AnimationGraph> MakeWorkerAnimationGraph();

// How a worker's figure follows that graph: typing as the working arms, pointing as the gesture,
// every pose the graph lacks switched off.
engine::FigurePoseDef WorkerFigurePoseDef();

} // namespace prison
