/*
 * Turns an output choice into an owned backend: a silent request does not touch OpenAL, and a
 * failed device open falls through to the null backend, so the caller gets a usable object either
 * way.
 */
#include "engine/audio/AudioBackendFactory.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<AudioBackend> CreateAudioBackend(const AudioBackendDef& def) {
    if (def.output == AudioOutput::Silent) {
        return std::make_unique<NullAudioBackend>();
    }
    std::string why;
    if (auto device = OpenAlAudioBackend::Open(def.deviceName, &why)) {
        return device;
    }
    Log::Warning(LogTag::Audio, "no output device (" + why + "); the game runs silently");
    return std::make_unique<NullAudioBackend>();
}

} // namespace engine
