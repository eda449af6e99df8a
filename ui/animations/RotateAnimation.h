#pragma once

#include "ui/animations/TweenSettings.h"
#include "ui/animations/UIAnimation.h"

namespace Driftwood::UI {

// How a rotation tween gets from the current angle to the end angle.
enum class RotateMode {
    Fast,          // the shortest way round (at most half a turn)
    FastBeyond360, // the whole difference of angles: from 0 to 720 spins twice
};

// Turns the element (its world rotation) to (0, 0, `EndRotation()`) degrees, about the screen's
// depth axis.
class RotateAnimation : public UITweenAnimation {
public:
    float EndRotation() const { return _endRotation; }
    void SetEndRotation(float degrees) { _endRotation = degrees; }
    Driftwood::UI::RotateMode RotateMode() const { return _rotateMode; }
    void SetRotateMode(Driftwood::UI::RotateMode mode) { _rotateMode = mode; }
    TweenSettings& TweenSettigns() { return _tweenSettigns; }
    void SetTweenSettigns(const TweenSettings& settings) { _tweenSettigns = settings; }

protected:
    engine::TweenRef PlayTween() override;

private:
    float _endRotation = 180;
    Driftwood::UI::RotateMode _rotateMode = Driftwood::UI::RotateMode::Fast;
    TweenSettings _tweenSettigns;
};

} // namespace Driftwood::UI
