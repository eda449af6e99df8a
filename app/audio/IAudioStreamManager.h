#pragma once

#include "app/audio/AudioStream.h"

namespace Marlin {

// Hands out pooled streams.
class IAudioStreamManager {
public:
    virtual ~IAudioStreamManager() = default;
    // A builder around a stream taken from the pool (reset, active), whose first completion
    // callback returns it to the pool.
    virtual AudioStream::Builder GetStreamBuilder() = 0;
};

} // namespace Marlin
