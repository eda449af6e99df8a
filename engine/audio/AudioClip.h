#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ResourceStore;

enum class SampleFormat { Int16, Float32 };

// A named buffer of PCM samples, mono or stereo, interleaved (left, right, left, ...), at any
// sample rate. Immutable once made; shared by every source that plays it.
class AudioClip {
public:
    // Float samples, nominally -1..1. Bad arguments (channels other than 1 or 2, a sample rate
    // outside 1,000..384,000 Hz, no frames, a sample count that is not a whole number of frames)
    // give an error line and null. Non-finite samples are replaced by silence, with a warning.
    static std::shared_ptr<AudioClip> FromFloat(std::string name, std::vector<float> samples, int channels,
                                                int sampleRate);
    static std::shared_ptr<AudioClip> FromInt16(std::string name, std::vector<std::int16_t> samples,
                                                int channels, int sampleRate);

    const std::string& name() const { return _name; }
    SampleFormat format() const { return _format; }
    int channels() const { return _channels; }
    int sampleRate() const { return _sampleRate; }
    std::size_t frameCount() const { return _frames; }
    double lengthSeconds() const { return static_cast<double>(_frames) / _sampleRate; }

    // One sample as a float in -1..1, whatever the storage; 0 outside the clip.
    float SampleAt(std::size_t frame, int channel = 0) const;
    // The interleaved storage of the clip's format (the other one is empty).
    const std::vector<float>& floatSamples() const { return _float; }
    const std::vector<std::int16_t>& int16Samples() const { return _int16; }

private:
    AudioClip(std::string name, SampleFormat format, int channels, int sampleRate);
    static bool Validate(const std::string& name, std::size_t sampleCount, int channels, int sampleRate);

    std::string _name;
    SampleFormat _format;
    int _channels;
    int _sampleRate;
    std::size_t _frames = 0;
    std::vector<float> _float;
    std::vector<std::int16_t> _int16;
};

// Stores the clip in the resource store under its name (a null clip logs an error).
void AddClip(ResourceStore& store, const std::shared_ptr<AudioClip>& clip);

} // namespace engine
