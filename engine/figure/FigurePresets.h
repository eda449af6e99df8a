#pragma once

#include "engine/figure/FigureDef.h"

namespace engine {

// Example figures, told apart by colour and silhouette at phone size. The game's content maps
// its roles to defs; these show the range (and fill the sandbox).

// Player guard: navy blue uniform, gold badge and belt, navy cap.
FigureDef GuardFigure();
// Prisoner: bright orange overalls, white patch, no headwear.
FigureDef PrisonerFigure();
// Security escort: dark grey, broad, black helmet with a silver visor.
FigureDef EscortFigure();
// Staff helper: green shirt, khaki trousers.
FigureDef HelperFigure();
// Porter: yellow shirt, brown trousers, stocky, yellow cap.
FigureDef PorterFigure();
// Receptionist: white shirt, teal trousers and accents, slim.
FigureDef WorkerFigure();

} // namespace engine
