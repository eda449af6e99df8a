#pragma once

#include "ui/animations/TweenSettings.h"
#include "ui/animations/UIAnimation.h"

namespace Driftwood::UI {

// A pulse: grows the element uniformly to 1 + `AdditionalSize()`, then back to 1, as one
// sequence in real time (it plays while the game is paused).
class ScaleUpDownAnimation : public UITweenAnimation {
public:
    float AdditionalSize() const { return _additionalSize; }
    void SetAdditionalSize(float additionalSize) { _additionalSize = additionalSize; }
    TweenSettings& ScaleUpSettings() { return _scaleUpSettings; }
    void SetScaleUpSettings(const TweenSettings& settings) { _scaleUpSettings = settings; }
    TweenSettings& ScaleDownSettings() { return _scaleDownSettings; }
    void SetScaleDownSettings(const TweenSettings& settings) { _scaleDownSettings = settings; }

protected:
    engine::TweenRef PlayTween() override;

private:
    float _additionalSize = 0.1f;
    TweenSettings _scaleUpSettings = TweenSettings::GetUISettings();
    TweenSettings _scaleDownSettings = TweenSettings::GetUISettings();
};

} // namespace Driftwood::UI
