#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

enum class AudioOutput {
    Device, // the sound card through OpenAL; silent (null backend) when there is none
    Silent, // the null backend: headless runs and servers
};

struct AudioBackendDef {
    AudioOutput output = AudioOutput::Device;
    std::string deviceName; // empty: the system's default output
};

// The backend a front end asks for. When no output device can be opened it logs one warning
// and returns the null backend, so the game runs silently with the same source behaviour.
std::unique_ptr<AudioBackend> CreateAudioBackend(const AudioBackendDef& def = {});

} // namespace engine
