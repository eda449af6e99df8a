#pragma once

#include "ui/toggles/AudioGroupToggle.h"

namespace Driftwood::UI::Toggles {

// Music on and off: the "Music" group.
class MusicToggle : public AudioGroupToggle {
protected:
    Marlin::IAudioGroup* Group() override;
};

} // namespace Driftwood::UI::Toggles
