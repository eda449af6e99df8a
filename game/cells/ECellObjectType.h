#pragma once

namespace prison {

// What a breakable cell object is; Nothing stands for "no object" (the staff animator).
enum class ECellObjectType { Hole = 0, Window = 1, Crack = 2, Nothing = 99 };

} // namespace prison
