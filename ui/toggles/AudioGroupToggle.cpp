/*
 * Mirrors an audio group's mute state in a toggle, where on means not muted. A click changes the
 * group's mute, and the group's event brings the new state back through OnMuteChanged. The
 * subscription lasts from enabling to disabling.
 */
#include "ui/toggles/AudioGroupToggle.h"

#include "app/audio/AudioContainerExtensions.h"
#include "app/audio/AudioGroupManager.h"
#include "engine/ui/Toggle.h"

namespace Driftwood::UI::Toggles {

void AudioGroupToggle::OnMuteChanged(bool mute) {
    if (engine::Toggle* t = FindToggle()) {
        t->SetIsOn(!mute);
    }
}

void AudioGroupToggle::Refresh() {
    if (Marlin::IAudioGroup* group = Group()) {
        OnMuteChanged(group->Settings().Mute());
    }
}

void AudioGroupToggle::OnEnabled() {
    Refresh();
    Marlin::IAudioGroup* group = Group();
    if (group != nullptr) {
        group->Settings().OnMute().Subscribe(*this, &AudioGroupToggle::OnMuteChanged);
        // Remembered so that OnDisabled leaves this very group without calling Group(), which
        // could create the audio services again.
        _subscribed = group;
        _subscribedManager = Marlin::AudioGroupManager::Registered();
    }
}

void AudioGroupToggle::OnBeforeFirstFrame() {
    Refresh();
}

void AudioGroupToggle::OnDisabled() {
    // The raw group pointer may be used only while its manager is alive, so the manager is checked
    // first.
    if (_subscribed != nullptr && _subscribedManager.Get() != nullptr) {
        _subscribed->Settings().OnMute().Unsubscribe(*this, &AudioGroupToggle::OnMuteChanged);
    }
    _subscribed = nullptr;
    _subscribedManager.Reset();
}

void AudioGroupToggle::OnClick() {
    Marlin::IAudioGroup* group = Group();
    if (group != nullptr) {
        Marlin::AudioContainerExtensions::SetMute(group, !group->Settings().Mute());
    }
}

} // namespace Driftwood::UI::Toggles
