#pragma once

#include "app/haptics/VibroType.h"
#include "ui/toggles/BaseToggle.h"

namespace Driftwood::UI::Toggles {

// Requests a haptic pulse when the toggle is clicked.
class VibroToggle : public BaseToggle {
public:
    Marlin::VibroType VibroType() const { return _vibroType; }
    void SetVibroType(Marlin::VibroType type) { _vibroType = type; }

protected:
    void OnClick() override;

private:
    Marlin::VibroType _vibroType = Marlin::VibroType::ImpactMedium;
};

} // namespace Driftwood::UI::Toggles
