#pragma once

#include "engine/figure/FigureDef.h"

namespace sandbox {

// Example figures for the sandbox scenes, told apart by colour and silhouette at phone size
// (the sandbox's own, so it needs nothing of the game).

// Player guard: navy blue uniform, gold badge and belt, navy cap.
engine::FigureDef GuardFigure();
// Prisoner: bright orange overalls, white patch, no headwear.
engine::FigureDef PrisonerFigure();
// Security escort: dark grey, broad, black helmet with a silver visor.
engine::FigureDef EscortFigure();
// Staff helper: green shirt, khaki trousers.
engine::FigureDef HelperFigure();
// Porter: yellow shirt, brown trousers, stocky, yellow cap.
engine::FigureDef PorterFigure();
// Receptionist: white shirt, teal trousers and accents, slim.
engine::FigureDef WorkerFigure();

} // namespace sandbox
