#pragma once

#include "app/core/ServiceInitializer.h"

namespace Marlin {

// Sets up the publisher's integration at start-up; loaded as soon as that call returns.
class HeronInitializer : public ServiceInitializer {
public:
    void StartLoad(Initializer& caller) override;
    bool IsLoaded() override { return _isInitialized; }

private:
    bool _isInitialized = false;
};

// The publisher's integration: records the start of the session in the engine log. Nothing
// leaves the machine.
void InitializePublisherIntegration();

} // namespace Marlin
