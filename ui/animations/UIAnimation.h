#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <string>

namespace engine {
class Graphic;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace Driftwood::UI {

// Something an interface element plays: on show and hide (BaseUIElement) or when a button or
// toggle is clicked (animation triggers). Sits on the element it animates.
class UIAnimation : public engine::Component {
public:
    virtual void Play() = 0;
    // Pauses a playing animation, resumes a paused one.
    virtual void TogglePause() = 0;
    // Stops a playing animation where it is.
    virtual void Stop() = 0;
    // Jumps a playing animation to its end and stops it.
    virtual void Complete() = 0;

protected:
    void OnCreate() override;
    // The element's rectangle; found at creation, or at first use when the animation is played
    // before its own creation step ran (by a component created earlier in the same batch).
    engine::RectTransform* TargetRectTransform();
    // "<Type> on gameObject '<name>' -> no <what> to animate; nothing played."
    void WarnNoTarget(const char* type, const char* what) const;

private:
    engine::Ref<engine::RectTransform> _targetRectTransform;
};

// An animation that is one tween (or sequence) at a time.
class UITweenAnimation : public UIAnimation {
public:
    // Starts a new tween; a tween started earlier by this animation is left running.
    void Play() override;
    void TogglePause() override;
    // Only a tween that is active and playing is stopped (or completed); finished, killed and
    // paused ones are left alone.
    void Stop() override;
    void Complete() override;

    // The last tween this animation started (inactive before the first Play).
    engine::TweenRef tween;

protected:
    // Makes the tween of one play, with the settings of the animation applied.
    virtual engine::TweenRef PlayTween() = 0;
};

// Bases that also find a typed target on the same object at creation.
class BaseUIGraphicTweenAnimation : public UITweenAnimation {
public:
    engine::Graphic* targetGraphic() const { return _targetGraphic.Get(); }

protected:
    void OnCreate() override;
    // The graphic, looked up again when it was not there at creation.
    engine::Graphic* FindTargetGraphic();

private:
    engine::Ref<engine::Graphic> _targetGraphic;
};

class BaseUIImageTweenAnimation : public UITweenAnimation {
public:
    engine::Image* targetImage() const { return _targetImage.Get(); }

protected:
    void OnCreate() override;
    engine::Image* FindTargetImage();

private:
    engine::Ref<engine::Image> _targetImage;
};

class BaseUITextTweenAnimation : public UITweenAnimation {
public:
    engine::Text* targetText() const { return _targetText.Get(); }

protected:
    void OnCreate() override;
    engine::Text* FindTargetText();

private:
    engine::Ref<engine::Text> _targetText;
};

} // namespace Driftwood::UI
