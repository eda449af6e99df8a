#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/KeyframeCurve.h"
#include "engine/tween/Tween.h"

namespace Driftwood::UI {

// The frame phase a tween advances in: with the other tweens after the routines, or after the
// late frame ticks.
enum class UpdateType { Normal, Late };

class TweenSettings;

// Chainable helpers that change a TweenSettings record in place and return it.
namespace Extensions {
TweenSettings& SetDuration(TweenSettings& settings, float duration);
TweenSettings& SetUseCurve(TweenSettings& settings, bool useCurve);
// A named easing; the curve stops being used.
TweenSettings& SetEase(TweenSettings& settings, engine::Ease ease);
// A custom curve, which is then used instead of the named easing.
TweenSettings& SetEase(TweenSettings& settings, engine::KeyframeCurve animationCurve);
TweenSettings& SetLoops(TweenSettings& settings, int loops, engine::LoopType loopType);
TweenSettings& SetIsIndependentUpdate(TweenSettings& settings, bool isIndependentUpdate);
TweenSettings& SetUpdateType(TweenSettings& settings, UpdateType updateType);

// Applies the record to a freshly made tween (before it goes into a sequence), in this order:
// the curve or the easing, loops and loop type, the update phase, real-time independence.
// The duration is the caller's to pass when making the tween. Returns the tween.
const engine::Tween& Apply(const engine::Tween& tween, const TweenSettings& settings);
} // namespace Extensions

// Timing and easing of one interface animation, set per component.
class TweenSettings {
public:
    TweenSettings() = default;

    // Seconds.
    float Duration() const { return _duration; }
    // Ease by AnimationCurve() instead of Ease().
    bool UseCurve() const { return _useCurve; }
    engine::Ease Ease() const { return _ease; }
    // Progress 0..1 to eased progress; no keys by default.
    const engine::KeyframeCurve& AnimationCurve() const { return _animationCurve; }
    // Plays this many times; 0 and 1 both play once, -1 loops forever.
    int Loops() const { return _loops; }
    engine::LoopType LoopType() const { return _loopType; }
    Driftwood::UI::UpdateType UpdateType() const { return _updateType; }
    // Advances in real time, unaffected by the game's time scale.
    bool IsIndependentUpdate() const { return _isIndependantUpdate; }

    bool HasLoops() const { return _loops > 0; }

    // The record interface animations start from: 0.5 s, out-quad, no loops, real time.
    static TweenSettings GetUISettings();

private:
    friend TweenSettings& Extensions::SetDuration(TweenSettings&, float);
    friend TweenSettings& Extensions::SetUseCurve(TweenSettings&, bool);
    friend TweenSettings& Extensions::SetEase(TweenSettings&, engine::Ease);
    friend TweenSettings& Extensions::SetEase(TweenSettings&, engine::KeyframeCurve);
    friend TweenSettings& Extensions::SetLoops(TweenSettings&, int, engine::LoopType);
    friend TweenSettings& Extensions::SetIsIndependentUpdate(TweenSettings&, bool);
    friend TweenSettings& Extensions::SetUpdateType(TweenSettings&, Driftwood::UI::UpdateType);

    float _duration = 1.0f;
    bool _useCurve = false;
    engine::Ease _ease = engine::Ease::OutQuad;
    engine::KeyframeCurve _animationCurve;
    int _loops = 0;
    engine::LoopType _loopType = engine::LoopType::Yoyo;
    Driftwood::UI::UpdateType _updateType = Driftwood::UI::UpdateType::Normal;
    bool _isIndependantUpdate = true;
};

} // namespace Driftwood::UI
