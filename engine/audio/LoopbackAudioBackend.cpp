/*
 * Turns elapsed time into mixed stereo samples kept in memory. Open gets a loopback device from
 * the base class and wraps it; Advance converts seconds to whole frames, has Render mix them in
 * bounded chunks, and appends the result to the capture. A direct call to Render also moves the
 * mixer forward, so the sound it returns will not turn up in a later Advance.
 */
#include "engine/audio/LoopbackAudioBackend.h"

#include "engine/core/FailIf.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Rendered per call, so one long Advance does not need one huge temporary.
constexpr int kRenderChunkFrames = 4096;
} // namespace

std::unique_ptr<LoopbackAudioBackend> LoopbackAudioBackend::Open(LoopbackDef def) {
    std::string why;
    auto device = OpenLoopbackDevice(def.sampleRate, &why);
    WARDEN_FAIL_IF(device == nullptr, Error, Audio, "no loopback output: " + why, nullptr);
    return std::unique_ptr<LoopbackAudioBackend>(new LoopbackAudioBackend(std::move(device), def));
}

LoopbackAudioBackend::LoopbackAudioBackend(DevicePtr device, LoopbackDef def)
    : OpenAlAudioBackend(std::move(device)), _def(def) {
}

std::vector<float> LoopbackAudioBackend::Render(int frames) {
    std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * channels());
    for (int done = 0; done < frames;) {
        const int n = std::min(kRenderChunkFrames, frames - done);
        RenderLoopback(out.data() + static_cast<std::size_t>(done) * channels(), n);
        done += n;
    }
    return out;
}

void LoopbackAudioBackend::Advance(double realSeconds) {
    // At 44100 Hz, 1/64 s is 689.0625 frames: 689 are rendered now and 0.0625 waits for the next
    // call.
    _pendingFrames += std::max(0.0, realSeconds) * _def.sampleRate;
    const double whole = std::floor(_pendingFrames);
    _pendingFrames -= whole;
    const std::vector<float> rendered = Render(static_cast<int>(whole));
    _captured.insert(_captured.end(), rendered.begin(), rendered.end());
    const auto limit = static_cast<std::size_t>(_def.maxCapturedSeconds * _def.sampleRate) * channels();
    // Trimmed in batches, so a full capture does not move everything on every frame.
    if (_captured.size() > limit + limit / 4) {
        // Size and limit are both even, so the capture still begins on a left sample afterwards.
        _captured.erase(_captured.begin(),
                        _captured.begin() + static_cast<std::ptrdiff_t>(_captured.size() - limit));
    }
}

} // namespace engine
