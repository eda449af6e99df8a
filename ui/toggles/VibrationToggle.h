#pragma once

#include "engine/core/Object.h"
#include "ui/toggles/BaseToggle.h"

namespace Marlin {
class VibroManager;
}

namespace Driftwood::UI::Toggles {

// The haptics switch: the toggle is on while haptics are enabled; a click flips the switch
// (which the haptics service saves). Kept in step at the first frame, whenever enabled, and on
// every change of the switch while enabled.
class VibrationToggle : public BaseToggle {
protected:
    virtual void OnVibroEnabled(bool enabled);

    void OnEnabled() override;
    void OnBeforeFirstFrame() override;
    void OnDisabled() override;
    void OnClick() override;

private:
    void Refresh();

    engine::Ref<Marlin::VibroManager> _subscribed;
};

} // namespace Driftwood::UI::Toggles
