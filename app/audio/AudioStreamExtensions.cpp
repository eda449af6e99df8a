/*
 * Spares callers their own null test: the pointer is checked here before the stream is touched.
 */
#include "app/audio/AudioStreamExtensions.h"

#include "app/audio/IAudioStream.h"
#include "engine/core/Log.h"

namespace Marlin::AudioStreamExtensions {

void Stop(IAudioStream* stream) {
    if (stream == nullptr) {
        engine::Log::Warning("Stream not found.");
        return;
    }
    stream->Stop();
}

} // namespace Marlin::AudioStreamExtensions
