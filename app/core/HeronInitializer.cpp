/*
 * Writes one log line on the first StartLoad; the flag then reports loaded and turns repeat calls
 * into no-ops.
 */
#include "app/core/HeronInitializer.h"

#include "engine/core/Log.h"

namespace Marlin {

void InitializePublisherIntegration() {
    engine::Log::Info("Marlin -> Publisher -> Session started.");
}

void HeronInitializer::StartLoad(Initializer&) {
    if (_isInitialized) {
        return;
    }
    InitializePublisherIntegration();
    _isInitialized = true;
}

} // namespace Marlin
