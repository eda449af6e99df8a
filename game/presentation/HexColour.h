#pragma once
#include <cstdint>
#include <glm/glm.hpp>

namespace prison {

// A colour written as 0xRRGGBB, as the level design gives them, with an opacity.
constexpr glm::vec4 HexColour(std::uint32_t rgb, float alpha = 1.0f) {
    return glm::vec4(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                     alpha);
}

} // namespace prison
