/*
 * Returns ready-made figure descriptions, each a fresh value the caller may change without
 * affecting later calls. Fields not named in an initializer keep FigureDef's own defaults, so a
 * change to those defaults shows up here too. Designated initializers must follow the order in
 * which FigureDef declares its fields, so a new field has to go in its proper place.
 */
#include "sandbox/kit/ExampleFigures.h"

namespace sandbox {

using engine::FigureDef;
using engine::FigureHeadwear;

FigureDef GuardFigure() {
    return FigureDef{
        .height = 1.85f,
        .shoulderWidth = 0.29f,
        .shirtColour = {0.1f, 0.22f, 0.62f, 1.0f},
        .trousersColour = {0.07f, 0.1f, 0.28f, 1.0f},
        .hatColour = {0.08f, 0.14f, 0.42f, 1.0f},
        .accentColour = {0.96f, 0.76f, 0.16f, 1.0f},
        .headwear = FigureHeadwear::Cap,
    };
}

// Shirt and trousers share one colour so they read as a single garment; change both together.
FigureDef PrisonerFigure() {
    return FigureDef{
        .height = 1.78f,
        .skinColour = {0.8f, 0.58f, 0.44f, 1.0f},
        .shirtColour = {1.0f, 0.45f, 0.04f, 1.0f},
        .trousersColour = {1.0f, 0.45f, 0.04f, 1.0f},
        .hairColour = {0.1f, 0.08f, 0.06f, 1.0f},
        .accentColour = {0.96f, 0.96f, 0.94f, 1.0f},
    };
}

// The tallest figure here, with the widest shoulders set; hasHair is false, so no hair colour is
// given.
FigureDef EscortFigure() {
    return FigureDef{
        .height = 1.9f,
        .shoulderWidth = 0.31f,
        .bodyDepth = 0.14f,
        .limbThickness = 0.066f,
        .shirtColour = {0.24f, 0.25f, 0.27f, 1.0f},
        .trousersColour = {0.14f, 0.14f, 0.16f, 1.0f},
        .hatColour = {0.06f, 0.06f, 0.07f, 1.0f},
        .accentColour = {0.72f, 0.75f, 0.78f, 1.0f},
        .headwear = FigureHeadwear::Helmet,
        .hasHair = false,
    };
}

// Height is the only body measure set, so colour does most of the work of telling it apart.
FigureDef HelperFigure() {
    return FigureDef{
        .height = 1.72f,
        .skinColour = {0.62f, 0.42f, 0.3f, 1.0f},
        .shirtColour = {0.2f, 0.68f, 0.3f, 1.0f},
        .trousersColour = {0.62f, 0.56f, 0.4f, 1.0f},
        .hairColour = {0.12f, 0.09f, 0.07f, 1.0f},
        .accentColour = {0.97f, 0.97f, 0.97f, 1.0f},
    };
}

// Shorter than the escort (1.8 against 1.9) but deeper in the body (0.15 against 0.14), which
// gives the stocky outline.
FigureDef PorterFigure() {
    return FigureDef{
        .height = 1.8f,
        .shoulderWidth = 0.3f,
        .hipWidth = 0.23f,
        .bodyDepth = 0.15f,
        .shirtColour = {1.0f, 0.84f, 0.1f, 1.0f},
        .trousersColour = {0.4f, 0.27f, 0.16f, 1.0f},
        .hatColour = {0.95f, 0.74f, 0.05f, 1.0f},
        .accentColour = {0.3f, 0.2f, 0.12f, 1.0f},
        .headwear = FigureHeadwear::Cap,
    };
}

FigureDef WorkerFigure() {
    return FigureDef{
        .height = 1.68f,
        .shoulderWidth = 0.25f,
        .hipWidth = 0.19f,
        .limbThickness = 0.054f,
        .skinColour = {0.96f, 0.8f, 0.68f, 1.0f},
        .shirtColour = {0.96f, 0.97f, 0.98f, 1.0f},
        .trousersColour = {0.04f, 0.46f, 0.5f, 1.0f},
        .hairColour = {0.55f, 0.3f, 0.12f, 1.0f},
        .accentColour = {0.0f, 0.62f, 0.62f, 1.0f},
    };
}

} // namespace sandbox
