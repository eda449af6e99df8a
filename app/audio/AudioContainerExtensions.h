#pragma once

#include "app/audio/AudioSettingsLayer.h"
#include "app/audio/IAudioSettingsLayer.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <type_traits>

// Chainable helpers that set the layer of any settings container (a stream, a group, the global
// settings). Each returns the container it was given; with none they log the warning
// "Container not found.", change nothing and return none.
namespace Marlin::AudioContainerExtensions {

// Called once with a new tween, e.g. to add callbacks or an easing.
using TweenerAction = std::function<void(const engine::Tween&)>;

namespace detail {
void LogNotFound();
// True when `container` is there; otherwise logs the warning. Inline, so the compiler sees
// that a null container never reaches the calls behind it.
inline bool Found(const IAudioSettingsContainer* container) {
    if (container == nullptr) {
        LogNotFound();
        return false;
    }
    return true;
}
} // namespace detail

template <class C>
requires std::is_base_of_v<IAudioSettingsContainer, C> C* SetVolume(C* container, float volume) {
    if (detail::Found(container)) {
        container->Settings().SetVolume(volume);
    }
    return container;
}
template <class C>
requires std::is_base_of_v<IAudioSettingsContainer, C> C* SetPitch(C* container, float pitch) {
    if (detail::Found(container)) {
        container->Settings().SetPitch(pitch);
    }
    return container;
}
template <class C>
requires std::is_base_of_v<IAudioSettingsContainer, C> C* SetMute(C* container, bool mute) {
    if (detail::Found(container)) {
        container->Settings().SetMute(mute);
    }
    return container;
}
template <class C>
requires std::is_base_of_v<IAudioSettingsContainer, C> C* SetPause(C* container, bool pause) {
    if (detail::Found(container)) {
        container->Settings().SetPause(pause);
    }
    return container;
}
// Starts the layer's volume tween and hands it to `tweenerAction` when one is given.
template <class C>
requires std::is_base_of_v<IAudioSettingsContainer, C> C*
TweenVolume(C* container, float volume, float duration, const TweenerAction& tweenerAction = {}) {
    if (detail::Found(container)) {
        engine::Tween tween = container->Settings().TweenVolume(volume, duration);
        if (tweenerAction) {
            tweenerAction(tween);
        }
    }
    return container;
}
template <class C>
requires std::is_base_of_v<IAudioSettingsContainer, C> C*
TweenPitch(C* container, float pitch, float duration, const TweenerAction& tweenerAction = {}) {
    if (detail::Found(container)) {
        engine::Tween tween = container->Settings().TweenPitch(pitch, duration);
        if (tweenerAction) {
            tweenerAction(tween);
        }
    }
    return container;
}
template <class C>
requires std::is_base_of_v<IAudioSettingsContainer, C> C* StopVolumeTween(C* container) {
    if (detail::Found(container)) {
        container->Settings().StopVolumeTween();
    }
    return container;
}
template <class C>
requires std::is_base_of_v<IAudioSettingsContainer, C> C* StopPitchTween(C* container) {
    if (detail::Found(container)) {
        container->Settings().StopPitchTween();
    }
    return container;
}

// A literal none (nullptr) has no container type to deduce: these log and return none.
IAudioSettingsContainer* SetVolume(std::nullptr_t, float volume);
IAudioSettingsContainer* SetPitch(std::nullptr_t, float pitch);
IAudioSettingsContainer* SetMute(std::nullptr_t, bool mute);
IAudioSettingsContainer* SetPause(std::nullptr_t, bool pause);
IAudioSettingsContainer* TweenVolume(std::nullptr_t, float volume, float duration,
                                     const TweenerAction& tweenerAction = {});
IAudioSettingsContainer* TweenPitch(std::nullptr_t, float pitch, float duration,
                                    const TweenerAction& tweenerAction = {});
IAudioSettingsContainer* StopVolumeTween(std::nullptr_t);
IAudioSettingsContainer* StopPitchTween(std::nullptr_t);

} // namespace Marlin::AudioContainerExtensions
