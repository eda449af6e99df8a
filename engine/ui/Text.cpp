/*
 * Validates font sizes before storing them, so the stored size stays finite and above zero,
 * starting from the default 36.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <cmath>

namespace engine {

void Text::SetFontSize(float units) {
    if (!std::isfinite(units) || units <= 0) {
        Log::Warning("Text '" + gameObject().name() +
                     "': font size must be positive; kept the previous value");
        return;
    }
    _fontSize = units;
}

} // namespace engine
