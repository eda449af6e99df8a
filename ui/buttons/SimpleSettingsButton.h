#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "ui/buttons/BaseButton.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>

namespace engine {
class RectTransform;
}

namespace Driftwood::UI {
class UITweenAnimation;
}

namespace Driftwood::UI::Buttons {

// The settings gear: a click unfolds the panel `background` (it grows, then its active direct
// children unfold one after another) or folds it again, in real time so it works while the game
// is paused. The children's unfolded sizes are their size deltas at creation; the panel starts
// closed. While enabled, the platform's back (engine::BackButton) closes an open panel.
class SimpleSettingsButton : public BaseButton {
public:
    bool IsShown() const { return _isShown; }
    // What a click does when the panel is open; nothing when it is closed.
    void Close();
    // Opens (closes) the panel; `immediate` jumps to the end at once.
    void ShowAnimation(bool immediate);
    void HideAnimation(bool immediate);
    // The running (or last) open or close sequence.
    const engine::Sequence& CascadeSequence() const { return _cascadeSequence; }
    // An element's recorded unfolded size, if it was a child of the panel at creation.
    std::optional<glm::vec2> StartSizeDelta(const engine::RectTransform& element) const;

    // --- scene settings (set before creation)
    void SetBackground(engine::RectTransform* background);
    void SetGearAnimations(UITweenAnimation* click, UITweenAnimation* open, UITweenAnimation* close);
    // Sound ids requested when the panel opens and closes.
    void SetClips(std::string openClip, std::string closeClip) {
        _openClip = std::move(openClip);
        _closeClip = std::move(closeClip);
    }
    const std::string& OpenClip() const { return _openClip; }
    const std::string& CloseClip() const { return _closeClip; }
    // Seconds and easing of the panel's growing and shrinking.
    void SetBackgroundScaleUp(float seconds, engine::Ease ease) {
        _backgroundScaleUpDuration = seconds;
        _backgroundScaleUpEase = ease;
    }
    void SetBackgroundScaleDown(float seconds, engine::Ease ease) {
        _backgroundScaleDownDuration = seconds;
        _backgroundScaleDownEase = ease;
    }
    // Seconds and easing of one element unfolding and folding.
    void SetElementScaleUp(float seconds, engine::Ease ease) {
        _elementScaleUpDuration = seconds;
        _elementScaleUpEase = ease;
    }
    void SetElementScaleDown(float seconds, engine::Ease ease) {
        _elementScaleDownDuration = seconds;
        _elementScaleDownEase = ease;
    }
    // Seconds between the starts of consecutive elements.
    void SetCascadeDelays(float scaleUpDelay, float scaleDownDelay) {
        _cascadeScaleUpDelay = scaleUpDelay;
        _cascadeScaleDownDelay = scaleDownDelay;
    }

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnClick() override;

private:
    // Kills the running cascade where it is and starts an empty real-time one.
    engine::Sequence NewCascade();

    engine::Ref<engine::RectTransform> _rt;
    bool _isShown = false;
    std::string _openClip = "dw.settings.open";
    std::string _closeClip = "dw.settings.close";
    engine::Ref<UITweenAnimation> _gearClickAnimation;
    engine::Ref<UITweenAnimation> _gearOpenAnimation;
    engine::Ref<UITweenAnimation> _gearCloseAnimation;
    engine::Ref<engine::RectTransform> _backgroundRt;
    float _backgroundScaleUpDuration = 0.25f;
    engine::Ease _backgroundScaleUpEase = engine::Ease::OutCirc;
    float _backgroundScaleDownDuration = 0.25f;
    engine::Ease _backgroundScaleDownEase = engine::Ease::OutCirc;
    float _elementScaleUpDuration = 0.1f;
    engine::Ease _elementScaleUpEase = engine::Ease::OutCirc;
    float _elementScaleDownDuration = 0.1f;
    engine::Ease _elementScaleDownEase = engine::Ease::OutCirc;
    float _cascadeScaleUpDelay = 0.1f;
    float _cascadeScaleDownDelay = 0.1f;
    // Element (by instance id) to its unfolded size delta.
    std::map<std::uint64_t, glm::vec2> _startSizeDeltas;
    engine::Sequence _cascadeSequence;
};

} // namespace Driftwood::UI::Buttons
