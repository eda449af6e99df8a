/*
 * Builds clips from raw sample vectors and reads them back as floats. Both factories check their
 * arguments first, then construct the clip, record its frame count and move the samples into the
 * vector that matches the format. After that nothing here changes the clip, which is why it can be
 * shared between voices.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/FailIf.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

#include <cmath>

namespace engine {
namespace {
constexpr int kMinSampleRate = 1000;
constexpr int kMaxSampleRate = 384000;
} // namespace

AudioClip::AudioClip(std::string name, SampleFormat format, int channels, int sampleRate)
    : _name(std::move(name)), _format(format), _channels(channels), _sampleRate(sampleRate) {
}

// The channel check has to come before the modulo at the end, which would divide by zero for 0
// channels. As an example of that last check, 7 samples in stereo leave a remainder of 1 and are
// refused.
bool AudioClip::Validate(const std::string& name, std::size_t sampleCount, int channels, int sampleRate) {
    const std::string what = "clip '" + name + "' ";
    WARDEN_FAIL_IF(channels != 1 && channels != 2, Error, Audio,
                   what + "has " + std::to_string(channels) + " channels; only mono and stereo are played",
                   false);
    WARDEN_FAIL_IF(sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate, Error, Audio,
                   what + "has a sample rate of " + std::to_string(sampleRate) + " Hz, outside " +
                       std::to_string(kMinSampleRate) + ".." + std::to_string(kMaxSampleRate),
                   false);
    WARDEN_FAIL_IF(sampleCount == 0, Error, Audio, what + "has no samples", false);
    WARDEN_FAIL_IF(sampleCount % static_cast<std::size_t>(channels) != 0, Error, Audio,
                   what + "has " + std::to_string(sampleCount) + " samples, not a whole number of " +
                       std::to_string(channels) + "-channel frames",
                   false);
    return true;
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples, int channels,
                                                int sampleRate) {
    if (!Validate(name, samples.size(), channels, sampleRate)) {
        return nullptr;
    }
    // Counted so that a clip with thousands of bad samples logs one line, not thousands.
    std::size_t bad = 0;
    for (float& s : samples) {
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++bad;
        }
    }
    if (bad > 0) {
        Log::Warning(LogTag::Audio, "clip '" + name + "': " + std::to_string(bad) +
                                        " non-finite samples replaced by silence");
    }
    // The constructor is private, so std::make_shared could not call it.
    auto clip = std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), SampleFormat::Float32, channels, sampleRate));
    // Taken before the move below empties `samples`: 96,000 stereo samples make 48,000 frames.
    clip->_frames = samples.size() / static_cast<std::size_t>(channels);
    clip->_float = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, std::vector<std::int16_t> samples,
                                                int channels, int sampleRate) {
    if (!Validate(name, samples.size(), channels, sampleRate)) {
        return nullptr;
    }
    auto clip =
        std::shared_ptr<AudioClip>(new AudioClip(std::move(name), SampleFormat::Int16, channels, sampleRate));
    clip->_frames = samples.size() / static_cast<std::size_t>(channels);
    clip->_int16 = std::move(samples);
    return clip;
}

float AudioClip::SampleAt(std::size_t frame, int channel) const {
    if (frame >= _frames || channel < 0 || channel >= _channels) {
        return 0.0f;
    }
    // Interleaved index: frame 3, channel 1 of a stereo clip is 3 * 2 + 1 = 7.
    const std::size_t i = frame * static_cast<std::size_t>(_channels) + static_cast<std::size_t>(channel);
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1. Float samples come
    // back as stored, even beyond -1..1.
    return _format == SampleFormat::Float32 ? _float[i] : static_cast<float>(_int16[i]) / 32768.0f;
}

void AddClip(ResourceStore& store, const std::shared_ptr<AudioClip>& clip) {
    WARDEN_FAIL_IF(clip == nullptr, Error, Audio, "cannot store a clip that failed to build");
    store.Add<AudioClip>(clip->name(), clip);
}

} // namespace engine
