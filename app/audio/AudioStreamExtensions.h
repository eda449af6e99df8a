#pragma once

namespace Marlin {

class IAudioStream;

namespace AudioStreamExtensions {

// Stops the stream (its completion callbacks run at once); with none, logs the warning
// "Stream not found.".
void Stop(IAudioStream* stream);

} // namespace AudioStreamExtensions
} // namespace Marlin
