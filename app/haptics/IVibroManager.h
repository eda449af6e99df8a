#pragma once

#include "app/haptics/VibroType.h"
#include "engine/event/Event.h"

namespace Marlin {

// The application-wide haptics switch and the entry point for haptic pulses.
class IVibroManager {
public:
    virtual ~IVibroManager() = default;

    virtual bool Enabled() const = 0;
    // Stores the switch, saves it, hands it to the client and raises OnEnabled: every write, also
    // one that does not change the value.
    virtual void SetEnabled(bool enabled) = 0;
    // Plays a pulse through the client, when there is one.
    virtual void Call(VibroType vibroType) = 0;

    // Raised with the new switch value after every write of Enabled. A member rather than an
    // accessor: a service is also a component, whose `OnEnabled()` moment already has the name.
    engine::Event<bool> OnEnabled;
};

} // namespace Marlin
