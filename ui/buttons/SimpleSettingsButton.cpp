/*
 * Runs a folding settings panel from one shown flag and one cascade sequence. Creation records
 * each child's size and then folds the panel at once. A click, or the platform's back through
 * Close(), flips the flag and starts the matching cascade, which first kills the one before it, so
 * a click halfway through reverses the movement. The gear's own animations run beside the cascade
 * and are not part of it.
 */
#include "ui/buttons/SimpleSettingsButton.h"

#include "app/audio/SFXManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/BackButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "ui/animations/UIAnimation.h"
#include "utils/TransformExtensions.h"

#include <vector>

namespace Driftwood::UI::Buttons {
namespace {

using Driftwood::Extensions::TransformExtensions::GetChildren;

void StopAnimation(const engine::Ref<UITweenAnimation>& animation) {
    // A reference that yields nothing is skipped, which makes each gear animation optional.
    if (UITweenAnimation* a = animation.Get()) {
        a->Stop();
    }
}

void PlayAnimation(const engine::Ref<UITweenAnimation>& animation) {
    if (UITweenAnimation* a = animation.Get()) {
        a->Play();
    }
}

} // namespace

void SimpleSettingsButton::SetBackground(engine::RectTransform* background) {
    _backgroundRt = background;
}

void SimpleSettingsButton::SetGearAnimations(UITweenAnimation* click, UITweenAnimation* open,
                                             UITweenAnimation* close) {
    _gearClickAnimation = click;
    _gearOpenAnimation = open;
    _gearCloseAnimation = close;
}

std::optional<glm::vec2> SimpleSettingsButton::StartSizeDelta(const engine::RectTransform& element) const {
    // Sizes are keyed by instance id, so the map holds no pointers to elements that may be gone.
    auto it = _startSizeDeltas.find(element.InstanceId());
    if (it == _startSizeDeltas.end()) {
        return std::nullopt;
    }
    return it->second;
}

void SimpleSettingsButton::OnCreate() {
    BaseButton::OnCreate();
    _rt = gameObject().GetComponent<engine::RectTransform>();
    _startSizeDeltas.clear();
    if (engine::RectTransform* background = _backgroundRt.Get()) {
        // Takes in inactive children as well, so one that is activated later has a size to unfold
        // to.
        for (engine::RectTransform* element :
             GetChildren<engine::RectTransform>(background->transform(), true)) {
            _startSizeDeltas[element->InstanceId()] = element->sizeDelta();
        }
    } else {
        engine::Log::Warning("SimpleSettingsButton on gameObject '" + gameObject().name() +
                             "' -> no panel set; the gear only animates itself");
    }
    // Must come after the sizes are recorded: folding sets the active children's size deltas to 0,
    // and those zeros would otherwise be stored as the unfolded sizes.
    HideAnimation(true);
    _isShown = false;
}

void SimpleSettingsButton::OnEnabled() {
    BaseButton::OnEnabled();
    // The handler captures `this`, so OnDisabled has to remove it. It returns false when the panel
    // is closed and nothing was done, true after closing it.
    engine().System<engine::BackButton>().Add(this, [this] {
        if (!_isShown) {
            return false;
        }
        Close();
        return true;
    });
}

void SimpleSettingsButton::OnDisabled() {
    BaseButton::OnDisabled();
    engine().System<engine::BackButton>().Remove(this);
    _cascadeSequence.Kill(false);
}

void SimpleSettingsButton::Close() {
    if (_isShown) {
        OnClick();
    }
}

void SimpleSettingsButton::OnClick() {
    // Flipped here and not in the animation methods, so calling ShowAnimation or HideAnimation
    // directly leaves IsShown() unchanged.
    _isShown = !_isShown;
    PlayAnimation(_gearClickAnimation);
    if (_isShown) {
        ShowAnimation(false);
        Marlin::SFXManager::Instance().Play(_openClip, true);
    } else {
        HideAnimation(false);
        Marlin::SFXManager::Instance().Play(_closeClip, true);
    }
}

engine::Sequence SimpleSettingsButton::NewCascade() {
    // Two live cascades would write to the same scale and sizes, so the old one goes first.
    _cascadeSequence.Kill(false);
    _cascadeSequence = engine::tweens::NewSequence(engine());
    _cascadeSequence.SetRealTime(true);
    return _cascadeSequence;
}

void SimpleSettingsButton::ShowAnimation(bool immediate) {
    const engine::Sequence sequence = NewCascade();
    StopAnimation(_gearCloseAnimation);
    PlayAnimation(_gearOpenAnimation);
    if (engine::RectTransform* background = _backgroundRt.Get()) {
        // Starts at 0 together with the first element. With the defaults the panel grows from 0 to
        // 0.25 s, while three elements run 0 to 0.1, 0.1 to 0.2 and 0.2 to 0.3 s.
        sequence.Insert(
            0, engine::tweens::Scale(background->transform(), glm::vec3(1), _backgroundScaleUpDuration)
                   .SetEase(_backgroundScaleUpEase));
        const std::vector<engine::RectTransform*> elements =
            GetChildren<engine::RectTransform>(background->transform(), false);
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const std::optional<glm::vec2> size = StartSizeDelta(*elements[i]);
            if (!size) {
                engine::Log::Warning("SimpleSettingsButton on gameObject '" + gameObject().name() +
                                     "' -> element '" + elements[i]->gameObject().name() +
                                     "' joined the panel after creation; left at its size");
                // The index still advances, so a skipped element leaves its time slot empty.
                continue;
            }
            sequence.Insert(static_cast<float>(i) * _cascadeScaleUpDelay,
                            engine::tweens::SizeDelta(*elements[i], *size, _elementScaleUpDuration)
                                .SetEase(_elementScaleUpEase));
        }
    }
    if (immediate) {
        sequence.Complete();
        // The gear's tween is outside the sequence and has to be completed separately.
        if (UITweenAnimation* open = _gearOpenAnimation.Get()) {
            open->Complete();
        }
    }
}

void SimpleSettingsButton::HideAnimation(bool immediate) {
    const engine::Sequence sequence = NewCascade();
    StopAnimation(_gearOpenAnimation);
    PlayAnimation(_gearCloseAnimation);
    if (engine::RectTransform* background = _backgroundRt.Get()) {
        const std::vector<engine::RectTransform*> elements =
            GetChildren<engine::RectTransform>(background->transform(), false);
        for (std::size_t i = 0; i < elements.size(); ++i) {
            // Folds from the last child to the first: with three elements, i = 0, 1, 2 picks 2, 1,
            // 0. An empty list never enters the loop, so the subtraction cannot wrap.
            engine::RectTransform& element = *elements[elements.size() - 1 - i];
            sequence.Insert(static_cast<float>(i) * _cascadeScaleDownDelay,
                            engine::tweens::SizeDelta(element, glm::vec2(0), _elementScaleDownDuration)
                                .SetEase(_elementScaleDownEase));
        }
        // Added last but placed at 0, so the panel shrinks alongside its elements instead of
        // waiting for them.
        sequence.Insert(
            0, engine::tweens::Scale(background->transform(), glm::vec3(0), _backgroundScaleDownDuration)
                   .SetEase(_backgroundScaleDownEase));
    }
    if (immediate) {
        sequence.Complete();
        StopAnimation(_gearCloseAnimation);
    }
}

} // namespace Driftwood::UI::Buttons
