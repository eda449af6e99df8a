#pragma once

#include <glm/glm.hpp>

// The sandbox's colours: bright, soft and easy to tell apart from a phone-height camera.
// Linear RGBA, 0..1.
namespace sandbox::palette {

inline constexpr glm::vec4 kFloor{0.95f, 0.92f, 0.85f, 1.0f};     // warm cream
inline constexpr glm::vec4 kFloorTile{0.88f, 0.90f, 0.93f, 1.0f}; // pale grey-blue
inline constexpr glm::vec4 kLawn{0.70f, 0.86f, 0.58f, 1.0f};      // the ground round every stage
inline constexpr glm::vec4 kWall{0.78f, 0.86f, 0.95f, 1.0f};      // powder blue
inline constexpr glm::vec4 kWallTrim{0.55f, 0.68f, 0.85f, 1.0f};
inline constexpr glm::vec4 kBars{0.45f, 0.50f, 0.60f, 1.0f};
inline constexpr glm::vec4 kWood{0.85f, 0.65f, 0.42f, 1.0f};
inline constexpr glm::vec4 kGuard{0.25f, 0.48f, 0.90f, 1.0f};    // guard blue
inline constexpr glm::vec4 kPrisoner{1.00f, 0.58f, 0.20f, 1.0f}; // jumpsuit orange
inline constexpr glm::vec4 kSkin{0.96f, 0.78f, 0.64f, 1.0f};
inline constexpr glm::vec4 kCash{0.40f, 0.82f, 0.45f, 1.0f};
inline constexpr glm::vec4 kGold{1.00f, 0.84f, 0.30f, 1.0f};
inline constexpr glm::vec4 kCoral{1.00f, 0.47f, 0.45f, 1.0f};
inline constexpr glm::vec4 kMint{0.55f, 0.90f, 0.75f, 1.0f};
inline constexpr glm::vec4 kLilac{0.75f, 0.62f, 0.95f, 1.0f};
inline constexpr glm::vec4 kSky{0.55f, 0.80f, 1.00f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kInk{0.16f, 0.18f, 0.24f, 1.0f}; // text on light panels

// Interface colours.
inline constexpr glm::vec4 kPanel{1.0f, 1.0f, 1.0f, 0.92f};
inline constexpr glm::vec4 kButton{0.30f, 0.62f, 1.00f, 1.0f};
inline constexpr glm::vec4 kRingTrack{0.85f, 0.88f, 0.93f, 1.0f};

// The colour with another opacity.
constexpr glm::vec4 WithAlpha(glm::vec4 colour, float alpha) {
    return glm::vec4(colour.x, colour.y, colour.z, alpha);
}

} // namespace sandbox::palette
