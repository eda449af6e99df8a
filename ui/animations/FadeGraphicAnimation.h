#pragma once

#include "ui/animations/TweenSettings.h"
#include "ui/animations/UIAnimation.h"

namespace Driftwood::UI {

// Fades the colour alpha of the graphic on its object (an image or a label) to `EndAlpha()`.
class FadeGraphicAnimation : public BaseUIGraphicTweenAnimation {
public:
    float EndAlpha() const { return _endAlpha; }
    void SetEndAlpha(float endAlpha) { _endAlpha = endAlpha; }
    TweenSettings& MoveSettings() { return _moveSettings; }
    void SetMoveSettings(const TweenSettings& settings) { _moveSettings = settings; }

protected:
    engine::TweenRef PlayTween() override;

private:
    float _endAlpha = 0;
    TweenSettings _moveSettings = TweenSettings::GetUISettings();
};

} // namespace Driftwood::UI
