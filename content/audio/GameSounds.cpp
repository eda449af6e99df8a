/*
 * Synthesises the game's sound effects, its background music and a crowd murmur in code, as mono
 * clips. Most sounds describe their layers as tones with an envelope, filter or pitch sweep, place
 * them on a Synth's timeline and hand it to Finish, which renders quietly, scales the result to
 * the peak asked for and makes the AudioClip. The two loops work on sample buffers so that their
 * end can be joined to their start before that scaling: the music folds its release tails back,
 * the murmur crossfades extra material.
 */
#include "content/audio/GameSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content::sounds {
namespace {

using engine::Envelope;
using engine::FilterKind;
using engine::NoteToHz;
using engine::Synth;
using engine::ToneDef;
using engine::Waveform;

constexpr double kTwoPi = 6.283185307179586;
constexpr int kRate = engine::kSynthSampleRate;
// Mixes are rendered quietly and then brought to their level, so nothing is ever clipped flat.
constexpr float kHeadroom = 0.25f;

// A strike: up in `attack`, then an exponential-like fall to silence over `decay`.
Envelope Strike(float attack, float decay) {
    // With sustain at 0 the tone is already silent when its decay ends, so the short release has
    // nothing left to fade.
    return {.attackSeconds = attack,
            .decaySeconds = decay,
            .sustainLevel = 0.0f,
            .releaseSeconds = 0.005f,
            .exponential = true};
}

// The music's templates pass 1 Hz here and get their real pitch later, note by note.
ToneDef Tone(Waveform waveform, float hz, float gain, Envelope envelope) {
    ToneDef tone;
    tone.waveform = waveform;
    tone.frequencyHz = hz;
    tone.gain = gain;
    tone.envelope = envelope;
    return tone;
}

// Takes and returns the tone by value, so calls can be nested and one source reused with several
// filters, as Shout does. The default q of 0.707 gives a flat response without a resonant bump at
// the cutoff.
ToneDef Filtered(ToneDef tone, FilterKind kind, float hz, float q = 0.707f) {
    tone.filter = {.kind = kind, .cutoffHz = hz, .q = q};
    return tone;
}

// The sweep has its own length, apart from the note's: Knock glides for 0.05 s within a strike of
// 0.122 s.
ToneDef Swept(ToneDef tone, float toHz, float seconds) {
    tone.sweepToHz = toHz;
    tone.sweepSeconds = seconds;
    return tone;
}

// A struck note lasts its attack and decay.
Synth& AddStrike(Synth& synth, double at, const ToneDef& tone) {
    // Meant for envelopes made by Strike. One with a sustain level would go straight from decay
    // into release and never hold.
    return synth.Add(at, tone.envelope.attackSeconds + tone.envelope.decaySeconds, tone);
}

// Ratio and gain multiply the body's base values: at 3300 Hz a ratio of 1.42 sounds at 4686 Hz.
// Ratios off the whole numbers make a sound metallic rather than musical.
struct Partial {
    float ratio;
    float gain;
    float decaySeconds;
};

// Sine partials of one struck metal or glass body.
void AddPartials(Synth& synth, double at, float baseHz, float gain, std::initializer_list<Partial> partials,
                 float attack = 0.001f) {
    for (const Partial& p : partials) {
        AddStrike(synth, at,
                  Tone(Waveform::Sine, baseHz * p.ratio, gain * p.gain, Strike(attack, p.decaySeconds)));
    }
}

// Measures the absolute value, so negative swings count too; an empty buffer gives 0.
float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

std::shared_ptr<engine::AudioClip> Finish(std::string name, std::vector<float> samples, float peak) {
    // The level is measured on the finished mix, so the gains in the sound functions only set the
    // balance between layers; `peak` alone decides the final loudness.
    const float raw = Peak(samples);
    // Scaling down afterwards would hide the flattened tops, so this is the one place where too
    // hot a mix shows up. The name is read here before it is moved into the clip.
    if (raw >= 1.0f) {
        engine::Log::Warning("Content -> Sounds -> '" + name + "' was clipped while mixing");
    }
    // A silent buffer stays as it is, since there is no peak to divide by. Otherwise a raw peak of
    // 0.2 with a target of 0.7 multiplies each sample by 3.5.
    if (raw > 0.0f) {
        const float scale = peak / raw;
        for (float& s : samples) {
            s *= scale;
        }
    }
    return engine::AudioClip::FromFloat(std::move(name), std::move(samples), 1, kRate);
}

std::shared_ptr<engine::AudioClip> Finish(std::string name, Synth& synth, float peak) {
    // The gain has to be set before rendering, because the samples are computed on the next line.
    synth.SetGain(kHeadroom);
    return Finish(std::move(name), synth.RenderSamples(), peak);
}

// Adds everything past `frames` back onto the start, so release tails carry over the loop point.
void FoldIntoLoop(std::vector<float>& samples, std::size_t frames) {
    // A mix shorter than the loop is padded with silence, so the result has exactly `frames`
    // samples either way.
    if (samples.size() < frames) {
        samples.resize(frames, 0.0f);
    }
    for (std::size_t i = frames; i < samples.size(); ++i) {
        // With 4 frames and 6 samples, samples 4 and 5 are added to 0 and 1. The modulo lets a
        // tail longer than the whole loop wrap more than once; `frames` must be above 0.
        samples[i % frames] += samples[i];
    }
    samples.resize(frames);
}

// sin(2 pi hz t + phase) at successive samples, by rotating a unit vector.
class Phasor {
public:
    // Sine and cosine are computed only here; each later sample costs four multiplications. The
    // vector is never renormalised, but in double precision the rounding drift over one loop stays
    // tiny.
    Phasor(double hz, double phase)
        : _cos(std::cos(phase)), _sin(std::sin(phase)), _stepCos(std::cos(kTwoPi * hz / kRate)),
          _stepSin(std::sin(kTwoPi * hz / kRate)) {}
    double Next() {
        // The value is taken before the rotation, so the first call returns sin(phase).
        const double value = _sin;
        // The new cosine waits in a local because the sine's update still needs the old one.
        const double c = _cos * _stepCos - _sin * _stepSin;
        _sin = _sin * _stepCos + _cos * _stepSin;
        _cos = c;
        return value;
    }

private:
    double _cos, _sin, _stepCos, _stepSin;
};

// One coin: a metallic hit and a softer bounce.
void AddCoin(Synth& synth, double at, float baseHz, float gain) {
    // The named list keeps its array alive for both calls below. Higher partials are weaker and
    // die sooner.
    const std::initializer_list<Partial> coin = {
        {1.0f, 0.30f, 0.22f}, {1.42f, 0.22f, 0.16f}, {2.13f, 0.14f, 0.10f}, {2.71f, 0.09f, 0.07f}};
    AddPartials(synth, at, baseHz, gain, coin);
    // The bounce of a 3300 Hz coin comes 45 ms later at 3333 Hz with 45 % of the gain.
    AddPartials(synth, at + 0.045, baseHz * 1.01f, gain * 0.45f, coin);
    // A few milliseconds of high noise give the contact click that pure sines lack.
    AddStrike(synth, at,
              Filtered(Tone(Waveform::WhiteNoise, 1.0f, 0.12f * gain, Strike(0.0005f, 0.006f)),
                       FilterKind::HighPass, 4000.0f));
}

} // namespace

std::shared_ptr<engine::AudioClip> CoinCascade(std::string name) {
    Synth synth(11);
    const struct {
        double at;
        float hz;
        float gain;
    } coins[] = {{0.0, 3300.0f, 1.0f},  {0.05, 2800.0f, 0.9f}, {0.11, 3600.0f, 0.85f},
                 {0.16, 3050.0f, 0.8f}, {0.23, 2650.0f, 0.7f}, {0.31, 3400.0f, 0.6f}};
    // Six coins within 0.31 s, each softer than the one before and at uneven gaps and pitches, so
    // they read as a spill rather than a rhythm.
    for (const auto& coin : coins) {
        AddCoin(synth, coin.at, coin.hz, coin.gain);
    }
    return Finish(std::move(name), synth, 0.7f);
}

std::shared_ptr<engine::AudioClip> CoinClink(std::string name, int variant) {
    Synth synth(21 + static_cast<std::uint64_t>(variant));
    // Variant 0 is the higher coin; any other value gives the lower one.
    AddCoin(synth, 0.0, variant == 0 ? 3150.0f : 2750.0f, 1.0f);
    return Finish(std::move(name), synth, 0.6f);
}

std::shared_ptr<engine::AudioClip> RisingChime(std::string name) {
    Synth synth;
    const int notes[] = {72, 76, 79, 84}; // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        // The last note rings longer to close the figure. Its upper partials scale with it: 1.3 s,
        // 0.65 s and 0.39 s.
        const float ring = i == 3 ? 1.3f : 0.8f;
        AddPartials(synth, 0.08 * i, NoteToHz(notes[i]), 1.0f,
                    {{1.0f, 0.30f, ring}, {2.0f, 0.10f, ring * 0.5f}, {3.01f, 0.04f, ring * 0.3f}}, 0.002f);
    }
    return Finish(std::move(name), synth, 0.65f);
}

std::shared_ptr<engine::AudioClip> Knock(std::string name) {
    Synth synth(31);
    // Two raps 0.17 s apart, the second a little softer. Each stacks a falling low body, a band of
    // noise around 900 Hz and a very short click on top.
    for (int i = 0; i < 2; ++i) {
        const double at = 0.17 * i;
        const float gain = i == 0 ? 1.0f : 0.85f;
        AddStrike(synth, at,
                  Swept(Tone(Waveform::Sine, 170.0f, 0.7f * gain, Strike(0.002f, 0.12f)), 95.0f, 0.05f));
        AddStrike(synth, at,
                  Filtered(Tone(Waveform::WhiteNoise, 1.0f, 0.35f * gain, Strike(0.001f, 0.035f)),
                           FilterKind::BandPass, 900.0f, 1.2f));
        AddStrike(synth, at,
                  Filtered(Tone(Waveform::WhiteNoise, 1.0f, 0.15f * gain, Strike(0.0005f, 0.01f)),
                           FilterKind::HighPass, 3000.0f));
    }
    return Finish(std::move(name), synth, 0.8f);
}

std::shared_ptr<engine::AudioClip> GlassAndMetalCrash(std::string name) {
    Synth synth(41);
    // The impact: a low thump and a bright burst of breaking glass.
    AddStrike(synth, 0.0, Swept(Tone(Waveform::Sine, 110.0f, 0.6f, Strike(0.002f, 0.25f)), 45.0f, 0.2f));
    AddStrike(synth, 0.0,
              Filtered(Tone(Waveform::WhiteNoise, 1.0f, 0.5f, Strike(0.001f, 0.45f)), FilterKind::HighPass,
                       2500.0f));
    // A metal frame ringing with inharmonic partials.
    AddPartials(synth, 0.005, 340.0f, 1.0f,
                {{1.0f, 0.22f, 0.9f},
                 {1.006f, 0.12f, 0.9f},
                 {2.41f, 0.16f, 0.6f},
                 {3.93f, 0.12f, 0.45f},
                 {5.77f, 0.08f, 0.3f},
                 {7.1f, 0.05f, 0.2f}});
    // Shards falling after it, thinning out.
    engine::Random random(43);
    for (int k = 0; k < 16; ++k) {
        // The power of 1.6 widens the gaps from about 8 ms at the start to about 66 ms at the end,
        // before up to 30 ms of random delay.
        const double at = 0.02 + 0.7 * std::pow(k / 16.0, 1.6) + random.Range(0.0f, 0.03f);
        // Each random value is drawn in its own statement, which fixes the order of the draws; as
        // arguments of one call their order would be unspecified, and the shards could differ
        // between compilers.
        const float hz = random.Range(3000.0f, 7500.0f);
        // The factor falls from 1 for the first shard to 0.55 for the sixteenth.
        const float gain = random.Range(0.12f, 0.2f) * (1.0f - 0.03f * k);
        const float decay = random.Range(0.04f, 0.12f);
        AddPartials(synth, at, hz, gain, {{1.0f, 1.0f, decay}, {1.53f, 0.5f, decay * 0.7f}});
    }
    return Finish(std::move(name), synth, 0.8f);
}

std::shared_ptr<engine::AudioClip> DeskBell(std::string name) {
    Synth synth(51);
    // 1760 Hz and its close neighbour at 1764.4 Hz beat about 4.4 times a second, the slow shimmer
    // of a bell.
    AddPartials(synth, 0.0, 1760.0f, 1.0f,
                {{1.0f, 0.30f, 1.6f},
                 {1.0025f, 0.20f, 1.6f},
                 {2.72f, 0.12f, 0.7f},
                 {4.95f, 0.05f, 0.35f},
                 {7.3f, 0.03f, 0.2f}});
    AddStrike(synth, 0.0,
              Filtered(Tone(Waveform::WhiteNoise, 1.0f, 0.2f, Strike(0.0005f, 0.01f)), FilterKind::BandPass,
                       5000.0f, 2.0f));
    return Finish(std::move(name), synth, 0.6f);
}

std::shared_ptr<engine::AudioClip> SoftPop(std::string name, bool rising) {
    Synth synth(rising ? 61 : 62);
    // The direction of the glide carries the meaning: 280 to 720 Hz when rising, 650 to 200 Hz
    // otherwise, both within 60 ms.
    const float from = rising ? 280.0f : 650.0f;
    const float to = rising ? 720.0f : 200.0f;
    AddStrike(synth, 0.0,
              Filtered(Swept(Tone(Waveform::Sine, from, 0.6f, Strike(0.004f, 0.09f)), to, 0.06f),
                       FilterKind::LowPass, 3000.0f));
    AddStrike(synth, 0.0,
              Filtered(Tone(Waveform::PinkNoise, 1.0f, 0.1f, Strike(0.002f, 0.02f)), FilterKind::BandPass,
                       1200.0f, 1.2f));
    return Finish(std::move(name), synth, 0.6f);
}

std::shared_ptr<engine::AudioClip> Shout(std::string name) {
    Synth synth(71);
    // The same buzzing source (a saw gliding down, as in "hey!") through three band-passes in
    // parallel: the vowel's formants.
    const Envelope voiced = {
        .attackSeconds = 0.025f, .decaySeconds = 0.08f, .sustainLevel = 0.8f, .releaseSeconds = 0.1f};
    // The glide takes 0.32 s and the voice is held for 0.28 s, so the pitch is still falling as
    // the release begins.
    const ToneDef source = Swept(Tone(Waveform::Saw, 230.0f, 1.0f, voiced), 160.0f, 0.32f);
    const struct {
        float hz, q, gain;
    } formants[] = {{750.0f, 6.0f, 0.8f}, {1650.0f, 8.0f, 0.45f}, {2600.0f, 10.0f, 0.25f}};
    for (const auto& f : formants) {
        ToneDef tone = Filtered(source, FilterKind::BandPass, f.hz, f.q);
        // Replaces the source's gain of 1, so each formant gets its own share of the vowel.
        tone.gain = f.gain;
        synth.Add(0.03, 0.28, tone);
    }
    // The breathy "h" before the voice.
    AddStrike(synth, 0.0,
              Filtered(Tone(Waveform::WhiteNoise, 1.0f, 0.25f, Strike(0.005f, 0.06f)), FilterKind::BandPass,
                       1800.0f, 1.5f));
    return Finish(std::move(name), synth, 0.75f);
}

std::shared_ptr<engine::AudioClip> UiClick(std::string name, bool opening) {
    Synth synth(opening ? 81 : 82);
    AddStrike(synth, 0.0,
              Filtered(Tone(Waveform::WhiteNoise, 1.0f, 0.4f, Strike(0.0005f, 0.008f)), FilterKind::HighPass,
                       1800.0f));
    // Two short blips 35 ms apart: 2000 then 2800 Hz rises for opening, 2600 then 1700 Hz falls
    // for closing.
    AddStrike(synth, 0.0, Tone(Waveform::Sine, opening ? 2000.0f : 2600.0f, 0.25f, Strike(0.0005f, 0.012f)));
    AddStrike(synth, 0.035,
              Tone(Waveform::Sine, opening ? 2800.0f : 1700.0f, 0.22f, Strike(0.0005f, 0.015f)));
    return Finish(std::move(name), synth, 0.5f);
}

std::shared_ptr<engine::AudioClip> BackgroundMusic(std::string name) {
    // 90 beats a minute make a beat 2/3 s and a bar 2.667 s, so the twelve bars last 32 s.
    // kMusicLoopSeconds must match that: a shorter loop would fold real notes onto the start, a
    // longer one would end in a gap.
    constexpr double beat = 60.0 / 90.0;
    constexpr double bar = 4 * beat;
    struct Chord {
        int tones[3]; // the pad's voicing, around middle C
        int bass;     // the root, an octave or two below
    };
    // The voicings are inversions that stay between notes 55 and 67, so the pad moves in small
    // steps from chord to chord instead of jumping.
    constexpr Chord C{{60, 64, 67}, 48}, Am{{57, 60, 64}, 45}, F{{57, 60, 65}, 41}, G{{55, 59, 62}, 43},
        Em{{55, 59, 64}, 40};
    const Chord progression[12] = {C, Am, F, G, C, Em, F, G, Am, F, C, G};
    // Position and length count in beats within a bar; bars and beats start at 0, and `midi` is
    // the note number.
    struct Note {
        int bar;
        double beat, beats;
        int midi;
    };
    const Note melody[] = {
        {0, 0, 1.5, 76},  {0, 1.5, 0.5, 74},  {0, 2, 2, 72},                 // C
        {1, 0, 1, 69},    {1, 1, 1, 72},      {1, 2, 2, 76},                 // Am
        {2, 0, 1.5, 77},  {2, 1.5, 0.5, 76},  {2, 2, 1, 74},  {2, 3, 1, 72}, // F
        {3, 0, 3, 74},    {3, 3, 1, 71},                                     // G
        {4, 0, 1, 72},    {4, 1, 1, 76},      {4, 2, 2, 79},                 // C
        {5, 0, 1.5, 79},  {5, 1.5, 0.5, 76},  {5, 2, 2, 71},                 // Em
        {6, 0, 1, 69},    {6, 1, 1, 72},      {6, 2, 1, 77},  {6, 3, 1, 76}, // F
        {7, 0, 4, 74},                                                       // G
        {8, 0, 1.5, 72},  {8, 1.5, 0.5, 71},  {8, 2, 2, 69},                 // Am
        {9, 0, 1, 65},    {9, 1, 1, 69},      {9, 2, 2, 72},                 // F
        {10, 0, 1.5, 76}, {10, 1.5, 0.5, 74}, {10, 2, 2, 72},                // C
        {11, 0, 2, 71},   {11, 2, 2, 74},                                    // G, back to the top
    };

    const ToneDef pad = Filtered(
        Tone(Waveform::Triangle, 1.0f, 0.07f,
             {.attackSeconds = 0.35f, .decaySeconds = 0.6f, .sustainLevel = 0.75f, .releaseSeconds = 0.9f}),
        FilterKind::LowPass, 1400.0f);
    const ToneDef bass = Tone(Waveform::Sine, 1.0f, 0.22f,
                              {.attackSeconds = 0.01f,
                               .decaySeconds = 0.5f,
                               .sustainLevel = 0.5f,
                               .releaseSeconds = 0.3f,
                               .exponential = true});
    const ToneDef pluck = Tone(Waveform::Sine, 1.0f, 0.045f, Strike(0.005f, 0.35f));
    const ToneDef lead = Filtered(
        Tone(Waveform::Triangle, 1.0f, 0.11f,
             {.attackSeconds = 0.04f, .decaySeconds = 0.25f, .sustainLevel = 0.65f, .releaseSeconds = 0.35f}),
        FilterKind::LowPass, 2500.0f);
    // Copies the template and changes only the pitch, so the filter cutoffs stay the same for high
    // and low notes.
    const auto at = [](const ToneDef& tone, int midi) {
        ToneDef t = tone;
        t.frequencyHz = NoteToHz(midi);
        return t;
    };

    Synth synth;
    for (int b = 0; b < 12; ++b) {
        const Chord& chord = progression[b];
        const double start = b * bar;
        for (int tone : chord.tones) {
            // Ending 50 ms early starts the release just before the next chord, whose slow attack
            // then overlaps the fading one.
            synth.Add(start, bar - 0.05, at(pad, tone));
        }
        synth.Add(start, 1.8 * beat, at(bass, chord.bass));
        // Seven semitones up is the fifth, which belongs to each of the five chords used here; a
        // diminished chord would need another note.
        synth.Add(start + 2 * beat, 1.8 * beat, at(bass, chord.bass + 7));
        const int arpeggio[4] = {chord.tones[0] + 12, chord.tones[1] + 12, chord.tones[2] + 12,
                                 chord.tones[1] + 12};
        for (int i = 0; i < 4; ++i) {
            // The plucks fall on the half beats, between the bass notes on beats 0 and 2, and run
            // low, middle, high, middle an octave above the pad.
            AddStrike(synth, start + (i + 0.5) * beat, at(pluck, arpeggio[i]));
        }
    }
    for (const Note& note : melody) {
        // A note in bar 2 at beat 1.5 starts at 5.333 + 1.0 = 6.333 s. The 50 ms taken off lets
        // repeated pitches be heard as separate notes.
        synth.Add(note.bar * bar + note.beat * beat, note.beats * beat - 0.05, at(lead, note.midi));
    }
    synth.SetGain(kHeadroom);
    std::vector<float> samples = synth.RenderSamples();
    // Folding comes before Finish because the added tails can raise the peak that the scaling
    // measures.
    FoldIntoLoop(samples, static_cast<std::size_t>(kMusicLoopSeconds * kRate));
    return Finish(std::move(name), std::move(samples), 0.55f);
}

std::shared_ptr<engine::AudioClip> CrowdMurmur(std::string name) {
    // Half a second more than the loop is rendered, as material for the crossfade at the end. The
    // steady envelope has no attack or release, so that surplus is at full level.
    const std::size_t frames = static_cast<std::size_t>(kCrowdLoopSeconds * kRate);
    const std::size_t fade = static_cast<std::size_t>(0.5 * kRate);
    const double rendered = static_cast<double>(frames + fade) / kRate;
    const Envelope steady = {
        .attackSeconds = 0.0f, .decaySeconds = 0.0f, .sustainLevel = 1.0f, .releaseSeconds = 0.0f};

    std::vector<float> mix(frames + fade, 0.0f);
    // Talkers: noise through a band around a voice's formants, its level wobbling at a syllable
    // rate under a slower phrase rate. Whole cycles per loop, so the wobble repeats seamlessly.
    const float centres[] = {420.0f, 560.0f, 700.0f, 850.0f, 1000.0f, 1250.0f};
    for (int k = 0; k < 6; ++k) {
        const ToneDef talker =
            Filtered(Tone(Waveform::WhiteNoise, 1.0f, 0.25f, steady), FilterKind::BandPass, centres[k], 2.5f);
        const std::vector<float> noise =
            Synth::RenderTone(talker, rendered, 100 + static_cast<std::uint64_t>(k));
        // Both wobbles turn as phasors (one rotation per sample) instead of a sine per sample.
        Phasor syllable((26 + 3 * k) / kCrowdLoopSeconds, 0.9 * k);
        // The talkers take 1, 2 or 3 phrases per loop and different start phases, so they don't
        // swell together.
        Phasor phrase((1 + k % 3) / kCrowdLoopSeconds, 2.1 * k);
        for (std::size_t i = 0; i < mix.size() && i < noise.size(); ++i) {
            // The level runs from 0 to 1, and squaring it below deepens the pauses between
            // syllables. The phrase factor stays between 0.1 and 1, so a talker never fades out
            // completely on that account.
            const double level = 0.5 + 0.5 * syllable.Next();
            mix[i] += static_cast<float>(noise[i] * level * level * (0.55 + 0.45 * phrase.Next()));
        }
    }
    // The room under them.
    const ToneDef room =
        Filtered(Tone(Waveform::PinkNoise, 1.0f, 0.08f, steady), FilterKind::LowPass, 300.0f);
    Synth::MixInto(mix, Synth::RenderTone(room, rendered, 99), 0.0);
    // Restores the exact length whatever the mixing did to it, since the crossfade reads up to
    // index frames + fade - 1.
    mix.resize(frames + fade);
    // The end fades into the start (equal power: the noises are unrelated).
    for (std::size_t i = 0; i < fade; ++i) {
        const double x = static_cast<double>(i) / fade;
        // Sample 0 becomes the one rendered right after the loop's last sample, so the jump back
        // continues the noise without a click. A quarter of the way in the weights are 0.5 and
        // 0.866, whose squares add up to 1.
        mix[i] = static_cast<float>(mix[i] * std::sqrt(x) + mix[frames + i] * std::sqrt(1.0 - x));
    }
    // The surplus now lives in the start, so it is dropped before the peak is measured.
    mix.resize(frames);
    return Finish(std::move(name), std::move(mix), 0.5f);
}

} // namespace content::sounds
