/*
 * Keeps an image's fill settings consistent: the origin is checked against the stored method, and
 * the amount stays finite within 0..1.
 */
#include "engine/ui/Image.h"

#include "engine/core/FailIf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Image::IsValidOrigin(FillMethod method, FillOrigin origin) {
    switch (method) {
    case FillMethod::Horizontal:
        return origin == FillOrigin::Left || origin == FillOrigin::Right;
    case FillMethod::Vertical:
        return origin == FillOrigin::Bottom || origin == FillOrigin::Top;
    case FillMethod::Radial360:
        return true;
    }
    return false;
}

void Image::SetFillMethod(FillMethod method) {
    _fillMethod = method;
    // With Bottom stored, switching to Vertical keeps it and switching to Horizontal gives Left.
    // Going from Vertical to Horizontal with Right takes SetFillMethod first, since SetFillOrigin
    // checks the method already stored.
    if (!IsValidOrigin(method, _fillOrigin)) {
        _fillOrigin = method == FillMethod::Horizontal ? FillOrigin::Left : FillOrigin::Bottom;
    }
}

void Image::SetFillOrigin(FillOrigin origin) {
    WARDEN_FAIL_IF(!IsValidOrigin(_fillMethod, origin), Warning, UI,
                   "Image '" + gameObject().name() +
                       "': fill origin does not fit the fill method; kept the previous one");
    _fillOrigin = origin;
}

void Image::SetFillAmount(float amount) {
    // Checked before the clamp because std::clamp would pass a NaN through; infinities are refused
    // too, not clamped.
    WARDEN_FAIL_IF(!std::isfinite(amount), Warning, UI,
                   "Image '" + gameObject().name() +
                       "': fill amount is not a number; kept the previous value");
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

} // namespace engine
