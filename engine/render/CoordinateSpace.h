#pragma once

namespace engine {

// Where points of a line or particles of an effect live: in world coordinates (they stay put
// when the object moves) or in the object's local coordinates (they move with it).
enum class CoordinateSpace { World, Local };

} // namespace engine
