#pragma once

namespace prison {

// A cell's saved cleanliness: Dirty while one of its cell objects is broken.
enum class ECellState { Free = 0, Dirty = 1 };

} // namespace prison
