#pragma once

#include "engine/figure/FigureDef.h"
#include "engine/figure/FigureRig.h"

namespace engine {

class GameObject;

// Builds a figure under `root`: pelvis -> torso -> head (hair, eyes, headwear), arms with hands,
// legs with feet, each a child object with a MeshRenderer whose origin is the joint's pivot, and
// a FigureRig on the root, which it returns. The feet rest on y = 0 of the root and the figure
// faces +Z. Only the torso casts the blob shadow.
//
// Meshes and materials are shared through the engine's resource store under "figure/..." names,
// so figures of the same proportions and colours batch together. Editing a renderer's shared
// material recolours every figure using it: use MeshRenderer::material() for one figure.
//
// A root that already has a FigureRig is left as it is (logged); its rig is returned.
FigureRig& BuildFigure(GameObject& root, const FigureDef& def);

} // namespace engine
