/*
 * Guards the label's font size: zero, negative, infinite and NaN values leave the previous size in
 * place.
 */
#include "engine/ui/Text.h"

#include "engine/core/FailIf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <cmath>

namespace engine {

void Text::SetFontSize(float units) {
    WARDEN_FAIL_IF(!std::isfinite(units) || units <= 0, Warning, UI,
                   "Text '" + gameObject().name() + "': font size must be positive; kept the previous value");
    _fontSize = units;
}

} // namespace engine
