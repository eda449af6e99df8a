#pragma once

#include <cstdint>

namespace prison {

// What a carried item is.
enum class EItemType : std::int32_t { None = 0, Cube = 1, FirstAidKit = 2, Food = 3 };

} // namespace prison
