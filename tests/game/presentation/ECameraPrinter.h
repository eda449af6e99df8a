#pragma once

#include "game/presentation/ECamera.h"

#include <ostream>

namespace prison {

// Test failures name the view instead of its bytes.
inline void PrintTo(ECamera camera, std::ostream* out) {
    *out << kECameraNames[static_cast<std::size_t>(camera)];
}

} // namespace prison
