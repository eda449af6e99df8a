/*
 * Stores a material's float properties by name; reading one never adds it.
 */
#include "engine/ui/UiMaterial.h"

#include "engine/core/FailIf.h"
#include "engine/core/Log.h"

#include <cmath>

namespace engine {

void UiMaterial::SetFloat(const std::string& property, float value) {
    WARDEN_FAIL_IF(!std::isfinite(value), Warning, UI,
                   "UiMaterial '" + _name + "': " + property + " is not a number; kept the previous value");
    _floats[property] = value;
}

float UiMaterial::GetFloat(const std::string& property, float fallback) const {
    // Unlike operator[], find creates no entry, so HasFloat stays false for a name that was merely
    // read.
    auto it = _floats.find(property);
    return it != _floats.end() ? it->second : fallback;
}

} // namespace engine
