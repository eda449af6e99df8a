#pragma once

#include "engine/core/Object.h"
#include "ui/toggles/BaseToggle.h"

namespace Marlin {
class AudioGroupManager;
class IAudioGroup;
} // namespace Marlin

namespace Driftwood::UI::Toggles {

// The mute switch of one audio group: the toggle is on while the group is not muted, and a
// click flips the group's mute (which the audio settings save). Kept in step at the first frame,
// whenever enabled, and on every mute change of the group while enabled.
class AudioGroupToggle : public BaseToggle {
protected:
    // The group this toggle switches (asking for it creates the audio services when missing).
    virtual Marlin::IAudioGroup* Group() = 0;
    virtual void OnMuteChanged(bool mute);

    void OnEnabled() override;
    void OnBeforeFirstFrame() override;
    void OnDisabled() override;
    void OnClick() override;

private:
    void Refresh();

    // The group listened to, valid while its manager lives (groups are never removed).
    Marlin::IAudioGroup* _subscribed = nullptr;
    engine::Ref<Marlin::AudioGroupManager> _subscribedManager;
};

} // namespace Driftwood::UI::Toggles
