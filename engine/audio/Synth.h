#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// A small synthesizer for the game's own sounds: oscillators and noise, ADSR envelopes, simple
// filters, pitch sweeps, and notes placed on a timeline, mixed into a mono clip at 44.1 kHz.
// Everything is deterministic: the same notes and seed give the same samples on every run.

constexpr int kSynthSampleRate = 44100;

// Frequency of a MIDI note number (69 = A4 = 440 Hz; 60 = middle C).
float NoteToHz(int midiNote);

enum class Waveform { Sine, Square, Saw, Triangle, WhiteNoise, PinkNoise };

// Seeded noise. White is uniform in -1..1; pink falls about 3 dB per octave (three-pole
// approximation), roughly within -1..1.
class NoiseGenerator {
public:
    explicit NoiseGenerator(std::uint64_t seed = 1) : _state(seed) {}
    float White();
    float Pink();

private:
    std::uint64_t _state;
    float _b0 = 0, _b1 = 0, _b2 = 0;
};

// A phase-accumulating oscillator. Periodic waves start at phase 0 (sine, triangle and saw at
// zero, rising); square and saw edges are smoothed (polyBLEP) so high notes do not alias harshly.
class Oscillator {
public:
    explicit Oscillator(Waveform waveform, std::uint64_t seed = 1, float pulseWidth = 0.5f);
    // The next sample for `frequencyHz` (ignored by noise).
    float Next(float frequencyHz, int sampleRate = kSynthSampleRate);

private:
    Waveform _waveform;
    float _pulseWidth;
    double _phase = 0;
    NoiseGenerator _noise;
};

// Attack to full level, decay to the sustain level, hold while the note is held, then release
// to silence. Times in seconds, levels 0..1. Linear segments, or exponential-like decay and
// release (fast at first, then a long tail) when `exponential` is set.
struct Envelope {
    float attackSeconds = 0.005f;
    float decaySeconds = 0.1f;
    float sustainLevel = 0.7f;
    float releaseSeconds = 0.1f;
    bool exponential = false;

    // Level `seconds` after the note starts, for a note held `heldSeconds` (release starts there).
    float LevelAt(double seconds, double heldSeconds) const;
};

enum class FilterKind { None, LowPass, HighPass, BandPass };

struct FilterDef {
    FilterKind kind = FilterKind::None;
    float cutoffHz = 1000.0f; // cutoff of low/high-pass, centre of band-pass
    float q = 0.707f;         // band-pass only: higher is narrower
};

// One-pole low-pass: -6 dB per octave above the cutoff.
class OnePoleLowPass {
public:
    explicit OnePoleLowPass(float cutoffHz, int sampleRate = kSynthSampleRate);
    float Process(float x);

private:
    float _a;
    float _y = 0;
};

// One-pole high-pass: the input minus its one-pole low-pass.
class OnePoleHighPass {
public:
    explicit OnePoleHighPass(float cutoffHz, int sampleRate = kSynthSampleRate)
        : _low(cutoffHz, sampleRate) {}
    float Process(float x) { return x - _low.Process(x); }

private:
    OnePoleLowPass _low;
};

// Biquad band-pass with 0 dB gain at the centre frequency.
class BiquadBandPass {
public:
    BiquadBandPass(float centreHz, float q, int sampleRate = kSynthSampleRate);
    float Process(float x);

private:
    float _b0, _b2, _a1, _a2;
    float _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// One voice: an oscillator through a filter, shaped by an envelope.
struct ToneDef {
    Waveform waveform = Waveform::Sine;
    float frequencyHz = 440.0f;
    // Pitch sweep: the frequency glides exponentially to this (0: no sweep) over sweepSeconds
    // (0: over the note's held length), then stays there.
    float sweepToHz = 0.0f;
    float sweepSeconds = 0.0f;
    float pulseWidth = 0.5f; // square only: fraction of the period that is high
    float gain = 0.5f;       // peak amplitude
    Envelope envelope;
    FilterDef filter;
};

struct SynthNote {
    double startSeconds = 0;
    double heldSeconds = 0.1; // the release starts here
    ToneDef tone;
};

// A timeline of notes mixed into one mono clip. Notes may overlap (chords, layers).
class Synth {
public:
    explicit Synth(std::uint64_t seed = 1) : _seed(seed) {}

    // A note with a negative time or a frequency that is not a positive number is refused with a warning.
    Synth& Add(const SynthNote& note);
    Synth& Add(double startSeconds, double heldSeconds, const ToneDef& tone) {
        return Add(SynthNote{startSeconds, heldSeconds, tone});
    }
    // Scales the whole mix; the result is clipped to -1..1.
    Synth& SetGain(float gain);
    std::size_t noteCount() const { return _notes.size(); }
    // Until the end of the last release.
    double lengthSeconds() const;

    std::vector<float> RenderSamples() const;
    // Null, with an error line, when there is nothing to render.
    std::shared_ptr<AudioClip> Render(std::string name) const;

    // One tone held `heldSeconds`, with its release tail.
    static std::vector<float> RenderTone(const ToneDef& tone, double heldSeconds, std::uint64_t seed = 1);
    // Adds `source` x `gain` into `target` from `atSeconds` on, growing `target` as needed.
    static void MixInto(std::vector<float>& target, const std::vector<float>& source, double atSeconds,
                        float gain = 1.0f);

private:
    std::uint64_t _seed;
    float _gain = 1.0f;
    std::vector<SynthNote> _notes;
};

} // namespace engine
