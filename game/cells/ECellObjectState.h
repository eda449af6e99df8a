#pragma once

namespace prison {

// Repaired: whole. Busy: a prisoner is at it. NeedFixing: broken, waiting for a repair.
enum class ECellObjectState { Repaired = 0, Busy = 1, NeedFixing = 2 };

} // namespace prison
