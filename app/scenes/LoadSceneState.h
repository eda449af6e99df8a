#pragma once

#include <cstdint>

namespace Marlin {

// Where a scene change stands.
enum class LoadSceneState : std::int32_t {
    OnGoing = 0,
    Error = 1,
    Activated = 2,
};

} // namespace Marlin
