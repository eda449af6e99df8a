/*
 * Looks up single pixels and carries whole images to and from files through the stb image
 * libraries, always as four tightly packed bytes per pixel with the top row first. Both file
 * functions report failure through the log and a false result.
 */
#include "engine/render/gl/RgbaImage.h"

#include "engine/core/Assert.h"
#include "engine/core/FailIf.h"
#include "engine/core/Log.h"

#include <cstring>
#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

glm::u8vec4 RgbaImage::At(int x, int y) const {
    WARDEN_ASSERT(x >= 0 && y >= 0 && x < width && y < height, "pixel outside the image");
    // Widened before multiplying so that large images do not overflow int. In an image 10 wide,
    // column 3 of row 2 starts at byte (2 * 10 + 3) * 4 = 92.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

bool WritePng(const std::string& path, const RgbaImage& image) {
    // The size test matters because the PNG writer trusts the dimensions and would read past the
    // end of a short vector.
    WARDEN_FAIL_IF(
        image.empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4,
        Error, Render, "screenshot: cannot write '" + path + "': the image is empty or malformed", false);
    WARDEN_FAIL_IF(
        stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) == 0,
        Error, Render, "screenshot: cannot write '" + path + "' (unwritable path or full disk)", false);
    return true;
}

bool ReadPng(const std::string& path, RgbaImage& image) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA output whatever the file holds; channels receives the file's own
    // count and is not used.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    WARDEN_FAIL_IF(data == nullptr, Error, Render,
                   "screenshot: cannot read '" + path + "': " + stbi_failure_reason(), false);
    // Reached only after a successful load, so a failed read leaves the caller's image as it was.
    image.width = width;
    image.height = height;
    image.pixels.assign(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    return true;
}

} // namespace engine
