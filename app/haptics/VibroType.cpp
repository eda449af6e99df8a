/*
 * Gives pulse kinds a readable name, used in the haptics debug log.
 */
#include "app/haptics/VibroType.h"

namespace Marlin {

std::string ToString(VibroType type) {
    switch (type) {
    case VibroType::ImpactSoft:
        return "ImpactSoft";
    case VibroType::ImpactLight:
        return "ImpactLight";
    case VibroType::ImpactMedium:
        return "ImpactMedium";
    case VibroType::ImpactHeavy:
        return "ImpactHeavy";
    case VibroType::ImpactRigid:
        return "ImpactRigid";
    case VibroType::NotificationSuccess:
        return "NotificationSuccess";
    case VibroType::NotificationWarning:
        return "NotificationWarning";
    case VibroType::NotificationError:
        return "NotificationError";
    case VibroType::Selection:
        return "Selection";
    }
    // With no default case, a value without an enumerator ends up here: 12 gives "12". An
    // enumerator added without its own case would print as a number too.
    return std::to_string(static_cast<int>(type));
}

} // namespace Marlin
