/*
 * Forwards sound and haptic requests to the app's singleton managers, sparing callers from
 * including them.
 */
#include "game/presentation/Feedback.h"

#include "app/audio/SFXManager.h"
#include "app/haptics/VibroManager.h"

namespace prison {

void PlaySound(const std::string& id) {
    Marlin::SFXManager::Instance().Play(id, true);
}

void Vibrate(Marlin::VibroType type) {
    Marlin::VibroManager::Instance().Call(type);
}

} // namespace prison
