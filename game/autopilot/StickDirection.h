#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace prison {

// The stick deflection that walks the guard along `worldDirection` (x, z on the ground) when the
// walk is turned by a camera at `cameraRotation`: the inverse of TopDownMovement's turn of the
// stick by the camera, so a pitched or yawed camera walks the guard where it was asked. The
// result points the way and has the length of `worldDirection` held to 1; zero for a zero
// direction or a camera that looks straight down its own sideways axis.
glm::vec2 StickForWorldDirection(const glm::quat& cameraRotation, glm::vec2 worldDirection);

} // namespace prison
