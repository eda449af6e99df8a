/*
 * Renders notes to mono float samples by pure calculation, so the same notes and seed give the
 * same sound. Add checks and stores each note; RenderSamples then passes each one to RenderTone,
 * where an oscillator feeds an optional filter and the envelope scales the result, and MixInto
 * sums it at its start time. Master gain and clamping come last, over the finished mix, and Render
 * wraps the samples in a clip. Oscillators, noise and filters carry state from sample to sample,
 * so they must be called once per sample in order, with a new set for each note.
 */
#include "engine/audio/Synth.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/FailIf.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Advances the caller's state and returns a scrambled copy of it, so repeated calls walk through
// one repeatable sequence.
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Smooths a unit step at phase 0 of a wave whose phase advances `dt` per sample.
double PolyBlep(double t, double dt) {
    // Just after the step the correction runs from -1 to 0, and just before it from 0 to 1. With
    // dt 0.01, t 0.005 gives -0.25 and t 0.995 gives 0.25. A dt of 0 takes neither branch, so
    // nothing divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap(double phase) {
    return phase - std::floor(phase);
}

// Shape of a falling segment: 0 at the start, 1 at the end.
double Fall(double x, bool exponential) {
    x = std::clamp(x, 0.0, 1.0);
    // The exponential form falls fast and then levels off: halfway through it is already at 0.875,
    // where the linear one is at 0.5.
    return exponential ? 1.0 - (1.0 - x) * (1.0 - x) * (1.0 - x) : x;
}

// Whole frames covering `seconds`. Envelope times are floats (0.1f is 0.1000000015 s): a
// thousandth of a frame of slack keeps them from adding a frame.
std::size_t FramesFor(double seconds) {
    return static_cast<std::size_t>(std::ceil(std::max(seconds, 0.0) * kSynthSampleRate - 1e-3));
}

} // namespace

float NoteToHz(int midiNote) {
    // Twelve notes double the frequency: 69 gives 440 Hz, 81 gives 880 and 57 gives 220. The cast
    // comes before the division so that single semitones are not lost to integer division.
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

// ---------------------------------------------------------------- noise and oscillators

float NoiseGenerator::White() {
    const std::uint64_t bits = SplitMix(_state) >> 40; // 24 bits
    // A float holds 24 bits exactly, so the result covers -1 up to just below 1 without rounding
    // up to 1.
    return static_cast<float>(bits) / 8388608.0f - 1.0f;
}

float NoiseGenerator::Pink() {
    // Three running averages with different memory are added to some of the raw noise, which
    // favours low frequencies. Their sum can pass full scale, hence the final clamp.
    const float w = White();
    _b0 = 0.99765f * _b0 + w * 0.0990460f;
    _b1 = 0.96300f * _b1 + w * 0.2965164f;
    _b2 = 0.57000f * _b2 + w * 1.0526913f;
    return std::clamp((_b0 + _b1 + _b2 + w * 0.1848f) * 0.2f, -1.0f, 1.0f);
}

Oscillator::Oscillator(Waveform waveform, std::uint64_t seed, float pulseWidth)
    : _waveform(waveform), _pulseWidth(std::clamp(pulseWidth, 0.01f, 0.99f)), _noise(seed) {
}

float Oscillator::Next(float frequencyHz, int sampleRate) {
    // Limits the step to half a period per sample, the highest frequency the rate can carry; a
    // negative frequency holds the phase still.
    const double dt = std::clamp(static_cast<double>(frequencyHz) / sampleRate, 0.0, 0.5);
    const double p = _phase;
    double out = 0.0;
    switch (_waveform) {
    case Waveform::Sine:
        out = std::sin(kTwoPi * p);
        break;
    case Waveform::Square: {
        const double pw = _pulseWidth;
        out = p < pw ? 1.0 : -1.0;
        out += PolyBlep(p, dt);
        // The falling edge is at phase pw, so the phase is measured from there: with pw 0.25 and p
        // 0.3 this gives 0.05. The correction is subtracted because this step goes down.
        out -= PolyBlep(Wrap(p + 1.0 - pw), dt);
        break;
    }
    case Waveform::Saw: {
        // Shifted half a period so that it starts at zero, rising; it drops at phase 0.5.
        const double t = Wrap(p + 0.5);
        out = 2.0 * t - 1.0 - PolyBlep(t, dt);
        break;
    }
    case Waveform::Triangle:
        // Starts at 0, peaks at phase 0.25 and bottoms out at 0.75. It has no jumps, so it needs
        // no step correction.
        out = p < 0.25 ? 4.0 * p : (p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0);
        break;
    case Waveform::WhiteNoise:
        // Noise ignores the frequency and leaves the phase alone.
        return _noise.White();
    case Waveform::PinkNoise:
        return _noise.Pink();
    }
    _phase = Wrap(p + dt);
    return static_cast<float>(out);
}

// ---------------------------------------------------------------- envelope and filters

float Envelope::LevelAt(double seconds, double heldSeconds) const {
    if (seconds < 0.0) {
        return 0.0f;
    }
    // Level while the note is held. Zero attack or decay times skip their branch, so neither is
    // ever a divisor.
    const auto held = [&](double t) -> double {
        if (t < attackSeconds) {
            return t / attackSeconds;
        }
        t -= attackSeconds;
        if (t < decaySeconds) {
            return 1.0 - (1.0 - sustainLevel) * Fall(t / decaySeconds, exponential);
        }
        return sustainLevel;
    };
    heldSeconds = std::max(heldSeconds, 0.0);
    if (seconds < heldSeconds) {
        return static_cast<float>(held(seconds));
    }
    const double sinceRelease = seconds - heldSeconds;
    if (sinceRelease >= releaseSeconds) {
        return 0.0f;
    }
    // The release starts from the level actually reached, so an early release does not jump. With
    // a 0.1 s attack, held for 0.05 s, it starts at 0.5; halfway through a linear release it is at
    // 0.25.
    return static_cast<float>(held(heldSeconds) * (1.0 - Fall(sinceRelease / releaseSeconds, exponential)));
}

OnePoleLowPass::OnePoleLowPass(float cutoffHz, int sampleRate)
    : _a(static_cast<float>(1.0 - std::exp(-kTwoPi * std::max(cutoffHz, 1.0f) / sampleRate))) {
}

float OnePoleLowPass::Process(float x) {
    // Moves a fixed fraction of the remaining distance towards the input: with _a 0.25, a constant
    // input of 1 gives 0.25, then 0.4375.
    _y += _a * (x - _y);
    return _y;
}

BiquadBandPass::BiquadBandPass(float centreHz, float q, int sampleRate) {
    // The centre is kept above zero and below half the sample rate, and q above zero, so that
    // alpha stays positive and the filter stable.
    const double w0 = kTwoPi * std::clamp(static_cast<double>(centreHz), 1.0, 0.49 * sampleRate) / sampleRate;
    const double alpha = std::sin(w0) / (2.0 * std::max(static_cast<double>(q), 0.05));
    const double a0 = 1.0 + alpha;
    _b0 = static_cast<float>(alpha / a0);
    _b2 = static_cast<float>(-alpha / a0);
    _a1 = static_cast<float>(-2.0 * std::cos(w0) / a0);
    _a2 = static_cast<float>((1.0 - alpha) / a0);
}

float BiquadBandPass::Process(float x) {
    const float y = _b0 * x + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // The older value must be shifted first, or it would be overwritten with the newer one.
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return y;
}

// ---------------------------------------------------------------- rendering

std::vector<float> Synth::RenderTone(const ToneDef& tone, double heldSeconds, std::uint64_t seed) {
    heldSeconds = std::max(heldSeconds, 0.0);
    const std::size_t frames = FramesFor(heldSeconds + tone.envelope.releaseSeconds);
    std::vector<float> out(frames);
    Oscillator oscillator(tone.waveform, seed, tone.pulseWidth);
    OnePoleLowPass lowPass(tone.filter.cutoffHz);
    OnePoleHighPass highPass(tone.filter.cutoffHz);
    BiquadBandPass bandPass(tone.filter.cutoffHz, tone.filter.q);

    const bool sweeps = tone.sweepToHz > 0.0f && tone.sweepToHz != tone.frequencyHz;
    // Without a sweep time of its own, the sweep lasts as long as the note is held; after it ends,
    // the release stays at the target frequency.
    const double sweepSeconds = tone.sweepSeconds > 0.0f ? tone.sweepSeconds : heldSeconds;
    const double ratio = sweeps ? static_cast<double>(tone.sweepToHz) / tone.frequencyHz : 1.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSynthSampleRate;
        double frequency = tone.frequencyHz;
        if (sweeps) {
            const double x = sweepSeconds > 0.0 ? std::min(t / sweepSeconds, 1.0) : 1.0;
            // Sweeps by equal ratios, so the pitch moves evenly to the ear: from 200 to 800 Hz the
            // ratio is 4, and halfway it gives 400 Hz, not 500.
            frequency *= std::pow(ratio, x);
        }
        float s = oscillator.Next(static_cast<float>(frequency));
        switch (tone.filter.kind) {
        case FilterKind::None:
            break;
        case FilterKind::LowPass:
            s = lowPass.Process(s);
            break;
        case FilterKind::HighPass:
            s = highPass.Process(s);
            break;
        case FilterKind::BandPass:
            s = bandPass.Process(s);
            break;
        }
        out[i] = s * tone.gain * tone.envelope.LevelAt(t, heldSeconds);
    }
    return out;
}

void Synth::MixInto(std::vector<float>& target, const std::vector<float>& source, double atSeconds,
                    float gain) {
    const std::size_t offset =
        static_cast<std::size_t>(std::llround(std::max(atSeconds, 0.0) * kSynthSampleRate));
    if (target.size() < offset + source.size()) {
        target.resize(offset + source.size(), 0.0f);
    }
    for (std::size_t i = 0; i < source.size(); ++i) {
        target[offset + i] += source[i] * gain;
    }
}

// A refused note is left out and the chain of calls goes on. Comparisons with NaN are false, so
// the >= 0 tests reject NaN envelope times too. A positive frequency matters because RenderTone
// divides by it to get the sweep ratio.
Synth& Synth::Add(const SynthNote& note) {
    const ToneDef& t = note.tone;
    const bool timesOk = std::isfinite(note.startSeconds) && std::isfinite(note.heldSeconds) &&
                         note.startSeconds >= 0 && note.heldSeconds >= 0;
    const bool envelopeOk = t.envelope.attackSeconds >= 0 && t.envelope.decaySeconds >= 0 &&
                            t.envelope.releaseSeconds >= 0 && std::isfinite(t.envelope.releaseSeconds);
    const bool frequencyOk = std::isfinite(t.frequencyHz) && t.frequencyHz > 0 && std::isfinite(t.sweepToHz);
    WARDEN_FAIL_IF(!timesOk || !envelopeOk || !frequencyOk || !std::isfinite(t.gain), Warning, Audio,
                   "synth note " + std::to_string(_notes.size()) +
                       " refused: times must be >= 0 and the "
                       "frequency a positive number (start " +
                       std::to_string(note.startSeconds) + " s, held " + std::to_string(note.heldSeconds) +
                       " s, " + std::to_string(t.frequencyHz) + " Hz)",
                   *this);
    _notes.push_back(note);
    return *this;
}

Synth& Synth::SetGain(float gain) {
    if (std::isfinite(gain)) {
        _gain = gain;
    }
    return *this;
}

double Synth::lengthSeconds() const {
    double end = 0;
    for (const SynthNote& n : _notes) {
        // The latest end counts, not the last note added: a note from 0 to 1.5 s outlasts one
        // added later that ends at 1.25 s.
        end = std::max(end, n.startSeconds + n.heldSeconds + n.tone.envelope.releaseSeconds);
    }
    return end;
}

std::vector<float> Synth::RenderSamples() const {
    std::vector<float> mix(FramesFor(lengthSeconds()), 0.0f);
    // Works on a copy of the seed, so rendering again gives the same samples, and appending a note
    // leaves the noise of earlier ones unchanged.
    std::uint64_t seeds = _seed;
    for (const SynthNote& n : _notes) {
        // Each note draws its own noise stream: notes do not disturb each other's noise.
        MixInto(mix, RenderTone(n.tone, n.heldSeconds, SplitMix(seeds)), n.startSeconds);
    }
    // Rounding a start to a whole frame can add one silent frame at the end.
    mix.resize(FramesFor(lengthSeconds()));
    for (float& s : mix) {
        // Clamped only after all notes are summed, so a gain below 1 can bring a loud mix back
        // into range before anything is cut off.
        s = std::clamp(s * _gain, -1.0f, 1.0f);
    }
    return mix;
}

std::shared_ptr<AudioClip> Synth::Render(std::string name) const {
    std::vector<float> samples = RenderSamples();
    WARDEN_FAIL_IF(samples.empty(), Error, Audio, "synth clip '" + name + "' has no notes to render",
                   nullptr);
    return AudioClip::FromFloat(std::move(name), std::move(samples), 1, kSynthSampleRate);
}

} // namespace engine
