/*
 * Covers the case of no container for the chainable audio helpers: it writes the warning and gives
 * a literal nullptr its own overloads. Those go through detail::Found like the templates, so both
 * kinds of null end in LogNotFound.
 */
#include "app/audio/AudioContainerExtensions.h"

#include "engine/core/Log.h"

namespace Marlin::AudioContainerExtensions {

// Kept out of the header, which then needs no logging include.
void detail::LogNotFound() {
    engine::Log::Warning("Container not found.");
}

IAudioSettingsContainer* SetVolume(std::nullptr_t, float) {
    detail::Found(nullptr);
    return nullptr;
}
IAudioSettingsContainer* SetPitch(std::nullptr_t, float) {
    detail::Found(nullptr);
    return nullptr;
}
IAudioSettingsContainer* SetMute(std::nullptr_t, bool) {
    detail::Found(nullptr);
    return nullptr;
}
IAudioSettingsContainer* SetPause(std::nullptr_t, bool) {
    detail::Found(nullptr);
    return nullptr;
}
// The action stays unnamed because no tween starts here, so it is never called.
IAudioSettingsContainer* TweenVolume(std::nullptr_t, float, float, const TweenerAction&) {
    detail::Found(nullptr);
    return nullptr;
}
IAudioSettingsContainer* TweenPitch(std::nullptr_t, float, float, const TweenerAction&) {
    detail::Found(nullptr);
    return nullptr;
}
IAudioSettingsContainer* StopVolumeTween(std::nullptr_t) {
    detail::Found(nullptr);
    return nullptr;
}
IAudioSettingsContainer* StopPitchTween(std::nullptr_t) {
    detail::Found(nullptr);
    return nullptr;
}

} // namespace Marlin::AudioContainerExtensions
