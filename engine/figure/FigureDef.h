#pragma once

#include <glm/glm.hpp>

namespace engine {

// What a figure wears on its head. Headwear sits on top of the head and is not counted in the
// figure's height.
enum class FigureHeadwear { None, Cap, Helmet };

const char* ToString(FigureHeadwear headwear);

// How a procedural figure looks: size, proportions, colours and a few style switches.
// Built with BuildFigure; roles are game content that picks a def.
//
// Proportions are fractions of `height`; the built figure is scaled as a whole so that the
// top of its head (hair included) sits exactly at `height` above its feet. A value out of range
// is logged and replaced by its default.
struct FigureDef {
    // Ground to the top of the head (hair included, headwear not), metres. Adults about 1.8.
    float height = 1.8f;

    // --- proportions, fractions of the height
    float headSize = 0.17f;      // head diameter: big heads read well from a high camera
    float torsoLength = 0.33f;   // hip joint to the top of the shoulders
    float legLength = 0.47f;     // hip joint to the sole
    float armLength = 0.38f;     // shoulder joint to the fingertips
    float shoulderWidth = 0.27f; // chest width (the arms hang outside it)
    float hipWidth = 0.2f;
    float bodyDepth = 0.13f;     // chest and hips, front to back
    float limbThickness = 0.06f; // arm diameter; legs are a quarter thicker

    // --- colours, linear RGBA 0..1
    glm::vec4 skinColour{0.93f, 0.73f, 0.6f, 1.0f};
    glm::vec4 shirtColour{0.8f, 0.8f, 0.8f, 1.0f}; // chest and upper arms (the overall's top)
    glm::vec4 trousersColour{0.3f, 0.3f, 0.35f, 1.0f};
    glm::vec4 shoeColour{0.15f, 0.12f, 0.1f, 1.0f};
    glm::vec4 hairColour{0.3f, 0.2f, 0.12f, 1.0f};
    glm::vec4 hatColour{0.2f, 0.2f, 0.2f, 1.0f};     // used only with headwear
    glm::vec4 accentColour{0.95f, 0.8f, 0.2f, 1.0f}; // belt and chest badge
    glm::vec4 eyeColour{0.08f, 0.08f, 0.1f, 1.0f};

    // --- style
    FigureHeadwear headwear = FigureHeadwear::None;
    bool hasHair = true;
    // Faceted low-poly look; false gives smooth normals.
    bool flatShaded = true;
};

} // namespace engine
