#pragma once

#include "engine/audio/OpenAlAudioBackend.h"

#include <vector>

namespace engine {

struct LoopbackDef {
    int sampleRate = 44100;
    // Captured output beyond this (and a quarter more) is dropped from the front: the newest
    // sound is kept.
    double maxCapturedSeconds = 60.0;
};

// OpenAL Soft mixing into memory instead of a device (ALC_SOFT_loopback): needs no sound card,
// runs faster than real time, and lets tests read the mixed stereo samples. Each Advance
// renders exactly the real time it is given (fractions of a frame carry over).
class LoopbackAudioBackend final : public OpenAlAudioBackend {
public:
    // Null, with an error line, when the OpenAL library has no loopback support.
    static std::unique_ptr<LoopbackAudioBackend> Open(LoopbackDef def = {});

    std::string_view name() const override { return "OpenAL loopback"; }
    void Advance(double realSeconds) override;

    int sampleRate() const { return _def.sampleRate; }
    static constexpr int channels() { return 2; }
    // Mixes `frames` frames now, outside the capture (interleaved left, right).
    std::vector<float> Render(int frames);
    // Everything Advance rendered since the last clear, interleaved left, right.
    const std::vector<float>& captured() const { return _captured; }
    void ClearCaptured() { _captured.clear(); }

private:
    LoopbackAudioBackend(DevicePtr device, LoopbackDef def);

    LoopbackDef _def;
    double _pendingFrames = 0;
    std::vector<float> _captured;
};

} // namespace engine
