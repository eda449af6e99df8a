/*
 * Fills in and applies the timing record shared by the tween animations. The setters write into
 * the record they are given and return that same object, and GetUISettings uses them to build its
 * starting values. Apply later carries the record over to a tween.
 */
#include "ui/animations/TweenSettings.h"

#include "engine/core/Log.h"

#include <cmath>
#include <string>

namespace Driftwood::UI {

TweenSettings TweenSettings::GetUISettings() {
    TweenSettings settings;
    Extensions::SetDuration(settings, 0.5f);
    Extensions::SetEase(settings, engine::Ease::OutQuad);
    Extensions::SetUpdateType(settings, UpdateType::Normal);
    // With 0 loops Apply skips the loop call, so Yoyo matters only once a caller raises the count.
    Extensions::SetLoops(settings, 0, engine::LoopType::Yoyo);
    Extensions::SetIsIndependentUpdate(settings, true);
    return settings;
}

namespace Extensions {

TweenSettings& SetDuration(TweenSettings& settings, float duration) {
    // NaN compares false with < 0, so the finite test is what catches it. Zero is accepted; -2 on
    // a 0.5 s record leaves 0.5.
    if (!std::isfinite(duration) || duration < 0) {
        engine::Log::Warning("TweenSettings -> a duration of " + std::to_string(duration) +
                             " s is not valid; kept " + std::to_string(settings._duration) + " s");
        return settings;
    }
    settings._duration = duration;
    return settings;
}

TweenSettings& SetUseCurve(TweenSettings& settings, bool useCurve) {
    settings._useCurve = useCurve;
    return settings;
}

TweenSettings& SetEase(TweenSettings& settings, engine::Ease ease) {
    settings._ease = ease;
    // Only the flag is cleared. The curve keeps its keys, so SetUseCurve(true) brings it back.
    settings._useCurve = false;
    return settings;
}

TweenSettings& SetEase(TweenSettings& settings, engine::KeyframeCurve animationCurve) {
    settings._animationCurve = std::move(animationCurve);
    settings._useCurve = true;
    return settings;
}

TweenSettings& SetLoops(TweenSettings& settings, int loops, engine::LoopType loopType) {
    settings._loops = loops;
    settings._loopType = loopType;
    return settings;
}

TweenSettings& SetIsIndependentUpdate(TweenSettings& settings, bool isIndependentUpdate) {
    settings._isIndependantUpdate = isIndependentUpdate;
    return settings;
}

TweenSettings& SetUpdateType(TweenSettings& settings, UpdateType updateType) {
    settings._updateType = updateType;
    return settings;
}

const engine::Tween& Apply(const engine::Tween& tween, const TweenSettings& settings) {
    if (settings.UseCurve() && !settings.AnimationCurve().keys().empty()) {
        // The function object holds its own copy of the curve, so the tween does not rely on the
        // record staying alive.
        tween.SetEase(std::function<float(float)>(settings.AnimationCurve()));
    } else {
        if (settings.UseCurve()) {
            // A curve without keys would hold the value at its start for the whole tween.
            engine::Log::Warning("TweenSettings -> the curve has no keys; eased with " +
                                 std::string(engine::EaseName(settings.Ease())) + " instead");
        }
        tween.SetEase(settings.Ease());
    }
    // 0 and 1 both mean a single play, which is what a tween does without a loop setting.
    if (settings.Loops() != 0) {
        tween.SetLoops(settings.Loops(), settings.LoopType());
    }
    tween.SetLate(settings.UpdateType() == UpdateType::Late);
    tween.SetRealTime(settings.IsIndependentUpdate());
    return tween;
}

} // namespace Extensions
} // namespace Driftwood::UI
