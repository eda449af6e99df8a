/*
 * Passes the frame's delta time to a camera brain while its reference resolves.
 */
#include "sandbox/components/CameraBrainDriver.h"

#include "engine/core/Time.h"

namespace sandbox {

void CameraBrainDriver::OnLateFrame() {
    if (engine::CameraBrain* brain = _brain.Get()) {
        brain->ManualUpdate(time().deltaTime);
    }
}

} // namespace sandbox
