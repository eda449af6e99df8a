#pragma once

#include "ui/toggles/AudioGroupToggle.h"

namespace Driftwood::UI::Toggles {

// Sound effects on and off: the "Default" group, where streams without a group of their own play.
class SoundToggle : public AudioGroupToggle {
protected:
    Marlin::IAudioGroup* Group() override;
};

} // namespace Driftwood::UI::Toggles
