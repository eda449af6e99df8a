#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

// An 8-bit RGBA picture, rows from the top down (as in PNG files).
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
    // The pixel in column x of row y counted from the top; no bounds check beyond an assert.
    glm::u8vec4 At(int x, int y) const;
    // The same with y counted from the bottom, as screen points are (Camera::WorldToScreenPoint).
    glm::u8vec4 AtScreen(int x, int yFromBottom) const { return At(x, height - 1 - yFromBottom); }
};

// Writes `image` as a PNG file. A failure (empty image, unwritable path) logs one error line
// naming the path and returns false.
bool WritePng(const std::string& path, const RgbaImage& image);
// Reads a PNG (or another format the image reader knows) into RGBA8; false with an error line
// when the file is missing or unreadable.
bool ReadPng(const std::string& path, RgbaImage& image);

} // namespace engine
