/*
 * Stores the target size delta and the tween record, both read when a play starts.
 */
#pragma once

#include "ui/animations/TweenSettings.h"
#include "ui/animations/UIAnimation.h"

#include <glm/glm.hpp>

namespace Driftwood::UI {

// Tweens the element's size delta to `EndSizeDelta()` (canvas units).
class SizeDeltaAnimation : public UITweenAnimation {
public:
    glm::vec2 EndSizeDelta() const { return _endSizeDelta; }
    void SetEndSizeDelta(glm::vec2 endSizeDelta) { _endSizeDelta = endSizeDelta; }
    TweenSettings& MoveSettings() { return _moveSettings; }
    void SetMoveSettings(const TweenSettings& settings) { _moveSettings = settings; }

protected:
    engine::TweenRef PlayTween() override;

private:
    // A size rather than a factor: left unset, the element tweens to a size delta of 1 by 1, not
    // to its own size.
    glm::vec2 _endSizeDelta{1, 1};
    TweenSettings _moveSettings = TweenSettings::GetUISettings();
};

} // namespace Driftwood::UI
