#pragma once

#include "engine/core/EngineSystem.h"

#include <glm/glm.hpp>

namespace engine {

// The light of the scene: one directional light (the sun) over a hemisphere of ambient light
// that blends from the ground tint (surfaces facing down) to the sky tint (facing up).
// Linear RGB; the renderer encodes the lit result for the display.
struct SceneLighting {
    // The direction the sunlight travels (pointing down into the scene); need not be unit length.
    glm::vec3 sunDirection{0.35f, -1.0f, 0.55f};
    glm::vec3 sunColour{0.78f, 0.74f, 0.68f};
    glm::vec3 skyAmbient{0.42f, 0.45f, 0.52f};
    glm::vec3 groundAmbient{0.26f, 0.23f, 0.20f};
};

// Soft dark discs on the ground under renderers that cast shadows.
struct BlobShadowSettings {
    bool enabled = true;
    // World height of the ground the discs lie on, metres.
    float groundHeight = 0.0f;
    // Darkness of a disc under an object standing on the ground, 0..1.
    float opacity = 0.35f;
    // Disc radius as a multiple of the larger horizontal half-extent of the object's bounds.
    float radiusScale = 1.5f;
    // An object this high above the ground (metres, bottom of its bounds) casts no disc; the disc
    // fades out linearly on the way.
    float fadeHeight = 4.0f;
};

// How the scene looks, set by the game and read by the renderer each frame
// (engine.System<RenderSettings>()); without it the renderer uses these defaults.
class RenderSettings : public EngineSystem {
public:
    // The colour of pixels no geometry covers: display (sRGB) values, written as they are.
    glm::vec4 clearColour{0.56f, 0.78f, 0.93f, 1.0f};
    SceneLighting lighting;
    BlobShadowSettings blobShadows;
};

} // namespace engine
