#pragma once

#include "app/haptics/VibroType.h"

namespace Marlin {

// A way of playing haptic pulses: a data asset named by the `vibro` settings group and driven
// by the VibroManager, which mirrors its on/off switch into `SetEnabled`.
class VibroClient {
public:
    virtual ~VibroClient() = default;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // Prepares the client; the VibroManager calls it once when it takes the client.
    virtual void Init() = 0;
    // Plays the pulse of `vibroType`, unless the client's switch is off.
    virtual void Call(VibroType vibroType) = 0;
};

} // namespace Marlin
