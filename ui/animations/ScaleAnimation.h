/*
 * Keeps the end scale and the tween record that PlayTween reads at each start, so a change takes
 * effect from the next play.
 */
#pragma once

#include "ui/animations/TweenSettings.h"
#include "ui/animations/UIAnimation.h"

#include <glm/glm.hpp>

namespace Driftwood::UI {

// Scales the element to (`EndScale()`.x, `EndScale()`.y, 0).
class ScaleAnimation : public UITweenAnimation {
public:
    glm::vec2 EndScale() const { return _endScale; }
    void SetEndScale(glm::vec2 endScale) { _endScale = endScale; }
    // Returns the stored record itself, so edits through the reference need no SetMoveSettings
    // call.
    TweenSettings& MoveSettings() { return _moveSettings; }
    void SetMoveSettings(const TweenSettings& settings) { _moveSettings = settings; }

protected:
    engine::TweenRef PlayTween() override;

private:
    glm::vec2 _endScale{1, 1};
    TweenSettings _moveSettings = TweenSettings::GetUISettings();
};

} // namespace Driftwood::UI
