#pragma once

#include <string>

namespace Marlin {

// Kinds of haptic pulse that gameplay and the interface ask for. The values are fixed.
enum class VibroType {
    ImpactSoft = 0,
    ImpactLight = 1,
    ImpactMedium = 2,
    ImpactHeavy = 3,
    ImpactRigid = 4,
    NotificationSuccess = 5,
    NotificationWarning = 6,
    NotificationError = 7,
    Selection = 8,
};

// The enumerator's name ("ImpactLight"); a value outside the enumeration gives its number.
std::string ToString(VibroType type);

} // namespace Marlin
