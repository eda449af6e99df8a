#pragma once

#include "ui/animations/TweenSettings.h"
#include "ui/animations/UIAnimation.h"

#include <glm/glm.hpp>

namespace Driftwood::UI {

// Moves the element's anchored position to `EndPos()` (canvas units).
class AnchorPosAnimation : public UITweenAnimation {
public:
    glm::vec2 EndPos() const { return _endPos; }
    void SetEndPos(glm::vec2 endPos) { _endPos = endPos; }
    TweenSettings& MoveSettings() { return _moveSettings; }
    void SetMoveSettings(const TweenSettings& settings) { _moveSettings = settings; }

protected:
    engine::TweenRef PlayTween() override;

private:
    glm::vec2 _endPos{0, 0};
    TweenSettings _moveSettings = TweenSettings::GetUISettings();
};

// The anchored position's x only; y is left to others.
class AnchorPosXAnimation : public UITweenAnimation {
public:
    float EndPos() const { return _endPos; }
    void SetEndPos(float endPos) { _endPos = endPos; }
    TweenSettings& MoveSettings() { return _moveSettings; }
    void SetMoveSettings(const TweenSettings& settings) { _moveSettings = settings; }

protected:
    engine::TweenRef PlayTween() override;

private:
    float _endPos = 0;
    TweenSettings _moveSettings = TweenSettings::GetUISettings();
};

// The anchored position's y only.
class AnchorPosYAnimation : public UITweenAnimation {
public:
    float EndPos() const { return _endPos; }
    void SetEndPos(float endPos) { _endPos = endPos; }
    TweenSettings& MoveSettings() { return _moveSettings; }
    void SetMoveSettings(const TweenSettings& settings) { _moveSettings = settings; }

protected:
    engine::TweenRef PlayTween() override;

private:
    float _endPos = 0;
    TweenSettings _moveSettings = TweenSettings::GetUISettings();
};

} // namespace Driftwood::UI
