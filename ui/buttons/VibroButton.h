/*
 * Holds the haptic type a click requests, ImpactMedium until set; it is read at click time, so a
 * change applies from the next click.
 */
#pragma once

#include "app/haptics/VibroType.h"
#include "ui/buttons/BaseButton.h"

namespace Driftwood::UI::Buttons {

// Requests a haptic pulse on click.
class VibroButton : public BaseButton {
public:
    Marlin::VibroType VibroType() const { return _vibroType; }
    void SetVibroType(Marlin::VibroType type) { _vibroType = type; }

protected:
    void OnClick() override;

private:
    Marlin::VibroType _vibroType = Marlin::VibroType::ImpactMedium;
};

} // namespace Driftwood::UI::Buttons
