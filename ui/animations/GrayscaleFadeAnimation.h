#pragma once

#include "ui/animations/TweenSettings.h"
#include "ui/animations/UIAnimation.h"

#include <memory>

namespace engine {
class UiMaterial;
}

namespace Driftwood::UI {

// Tweens the "_GrayscaleAmount" float of the graphic's material to `EndAlpha()`. The first play
// gives the graphic a private copy of its material, so elements sharing the material are not
// turned grey with it.
class GrayscaleFadeAnimation : public BaseUIGraphicTweenAnimation {
public:
    static constexpr const char* GrayscaleAmountProperty = "_GrayscaleAmount";

    float EndAlpha() const { return _endAlpha; }
    void SetEndAlpha(float endAlpha) { _endAlpha = endAlpha; }
    TweenSettings& MoveSettings() { return _moveSettings; }
    void SetMoveSettings(const TweenSettings& settings) { _moveSettings = settings; }

protected:
    engine::TweenRef PlayTween() override;

private:
    float _endAlpha = 0;
    TweenSettings _moveSettings = TweenSettings::GetUISettings();
    // The copy this animation made; copied again if someone swaps the graphic's material later.
    std::weak_ptr<engine::UiMaterial> _ownMaterial;
};

} // namespace Driftwood::UI
