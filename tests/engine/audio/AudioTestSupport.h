/*
 * Makes sine clips as input for the audio tests and measures the samples that come out. Channel
 * pulls one channel out of interleaved output, and the result goes to the meters for pitch,
 * loudness and peak. The pitch and loudness meters treat their input as a single channel; MaxAbs
 * also works on interleaved data.
 */
#pragma once

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace audiotest {

// A sine clip; stereo clips carry the same wave on both channels.
inline std::shared_ptr<engine::AudioClip>
SineClip(float hz, double seconds, int channels = 1,
         engine::SampleFormat format = engine::SampleFormat::Float32, float amplitude = 0.5f,
         int rate = 44100) {
    // The fraction is cut off: 0.5 s at 44100 Hz gives 22050 frames.
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<float> f;
    std::vector<std::int16_t> i16;
    for (std::size_t i = 0; i < frames; ++i) {
        const float s =
            amplitude * std::sin(6.2831853f * hz * static_cast<float>(i) / static_cast<float>(rate));
        for (int c = 0; c < channels; ++c) {
            f.push_back(s);
            // Both formats are filled and one is used below. The amplitude must stay within 1, or
            // the scaled value leaves the 16-bit range.
            i16.push_back(static_cast<std::int16_t>(std::lround(s * 32767.0f)));
        }
    }
    const std::string name = "sine" + std::to_string(static_cast<int>(hz));
    return format == engine::SampleFormat::Float32 ? engine::AudioClip::FromFloat(name, f, channels, rate)
                                                   : engine::AudioClip::FromInt16(name, i16, channels, rate);
}

// One channel of interleaved samples, frames [begin, end).
inline std::vector<float> Channel(const std::vector<float>& interleaved, int channels, int channel,
                                  std::size_t begin = 0, std::size_t end = SIZE_MAX) {
    std::vector<float> out;
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    // A begin at or past the end gives an empty result.
    for (std::size_t i = begin; i < std::min(end, frames); ++i) {
        out.push_back(
            interleaved[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)]);
    }
    return out;
}

// Upward zero crossings: one per period of a periodic wave.
inline int RisingCrossings(const std::vector<float>& s) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
            ++n;
        }
    }
    return n;
}

inline double FrequencyOf(const std::vector<float>& s, int rate) {
    // Crossings are whole numbers, so the answer moves in steps of rate / size: half a second
    // resolves 2 Hz.
    return s.empty() ? 0.0 : RisingCrossings(s) * static_cast<double>(rate) / static_cast<double>(s.size());
}

inline double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) {
        sum += static_cast<double>(v) * v;
    }
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

inline float MaxAbs(const std::vector<float>& s) {
    float m = 0;
    for (float v : s) {
        m = std::max(m, std::fabs(v));
    }
    return m;
}

} // namespace audiotest
