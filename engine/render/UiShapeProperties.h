#pragma once

namespace engine {

// Interface material floats the renderer reads (UiMaterial::SetFloat on a graphic's material).
namespace ui_shape {
// Corner radius of an image, canvas units; half the shorter side or more gives a pill or a circle.
inline constexpr const char* kCornerRadius = "_CornerRadius";
// Draws only a border this wide (canvas units) inside the image's outline: with a full corner
// radius, a ring (progress rings fill it radially). 0 or absent: the whole shape.
inline constexpr const char* kBorderWidth = "_BorderWidth";
// 0..1: blends the drawn colour towards its grey (locked buttons).
inline constexpr const char* kGrayscaleAmount = "_GrayscaleAmount";
// On a Text's material: 1 draws it in the bold face.
inline constexpr const char* kBold = "_Bold";
} // namespace ui_shape

} // namespace engine
