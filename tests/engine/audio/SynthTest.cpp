/*
 * Checks the synthesizer from its parts upwards: envelopes, oscillators, noise, filters and pitch
 * sweeps first, then whole mixes, refused notes and the ready-made patches. Samples are computed
 * directly, with no engine or backend set up. Many tests render a tone with RenderTone and judge
 * it by loudness and zero crossings. Steady takes the envelope out of the picture, and Slice picks
 * the stretch of time to measure.
 */
#include "engine/audio/Synth.h"

#include "AudioTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthPatches.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

using engine::Envelope;
using engine::Synth;
using engine::ToneDef;
using engine::Waveform;
constexpr int kRate = engine::kSynthSampleRate;

// Cuts out the samples between two times in seconds. Only the end is limited to the signal, so
// `from` must lie inside it and not after `to`. The range 0.225 to 0.275 gives about 2205 samples.
std::vector<float> Slice(const std::vector<float>& s, double from, double to) {
    const auto a = static_cast<std::size_t>(from * kRate);
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * kRate));
    return std::vector<float>(s.begin() + static_cast<std::ptrdiff_t>(a),
                              s.begin() + static_cast<std::ptrdiff_t>(b));
}

// A tone at full level the whole time, so only the oscillator and the filter shape it.
ToneDef Steady(Waveform waveform, float hz) {
    ToneDef t;
    t.waveform = waveform;
    t.frequencyHz = hz;
    t.gain = 1.0f;
    // With no release the tone is exactly as long as it is held, which the size checks on rendered
    // tones rely on.
    t.envelope = {.attackSeconds = 0.0f, .decaySeconds = 0.0f, .sustainLevel = 1.0f, .releaseSeconds = 0.0f};
    return t;
}

TEST(SynthEnvelope, LevelFollowsAttackDecaySustainRelease) {
    const Envelope adsr{
        .attackSeconds = 0.1f, .decaySeconds = 0.2f, .sustainLevel = 0.5f, .releaseSeconds = 0.3f};
    struct Point {
        // Both count from the start of the note; held is the moment the release begins.
        double t, held;
        float level;
    };
    // At 0.2 the decay is half done, midway between 1 and 0.5, which is 0.75. At 1.15 half of the
    // 0.3 s release has passed, so 0.5 has dropped to 0.25. In the last row the note is let go at
    // level 0.5, halfway up the attack, and the release falls from there instead of jumping to the
    // sustain level.
    const Point points[] = {
        {-0.1, 1.0, 0.0f},  {0.0, 1.0, 0.0f},   {0.05, 1.0, 0.5f},  // attack rises
        {0.1, 1.0, 1.0f},                                           // attack peak
        {0.2, 1.0, 0.75f},  {0.3, 1.0, 0.5f},   {0.8, 1.0, 0.5f},   // decay, then sustain
        {1.0, 1.0, 0.5f},   {1.15, 1.0, 0.25f}, {1.3, 1.0, 0.0f},   // release to zero
        {5.0, 1.0, 0.0f},                                           // and stays there
        {0.05, 0.05, 0.5f}, {0.2, 0.05, 0.25f}, {0.35, 0.05, 0.0f}, // released during the attack
    };
    for (const Point& p : points) {
        SCOPED_TRACE("t " + std::to_string(p.t) + " held " + std::to_string(p.held));
        EXPECT_NEAR(adsr.LevelAt(p.t, p.held), p.level, 1e-5f);
    }
}

TEST(SynthEnvelope, ExponentialFallsFasterButKeepsItsEnds) {
    Envelope lin{.attackSeconds = 0.01f, .decaySeconds = 0.4f, .sustainLevel = 0.0f, .releaseSeconds = 0.2f};
    // Same times and levels as the linear one, so the shape of the curve is the only difference.
    Envelope exp = lin;
    exp.exponential = true;
    EXPECT_FLOAT_EQ(exp.LevelAt(0.01, 1.0), 1.0f);
    // A quarter into the decay the linear level is 0.75, so the exponential one has to be under
    // 0.55.
    EXPECT_LT(exp.LevelAt(0.11, 1.0), lin.LevelAt(0.11, 1.0) - 0.2f);
    // The decay ends at 0.01 + 0.4 = 0.41 s. It must arrive at the sustain level on time, where a
    // plain exponential would only come near it.
    EXPECT_NEAR(exp.LevelAt(0.41, 1.0), 0.0f, 1e-6f);
    EXPECT_NEAR(exp.LevelAt(0.2, 0.1), exp.LevelAt(0.1, 0.1) * 0.125f, 1e-6f); // (1 - 0.5)^3 of the start
    EXPECT_NEAR(exp.LevelAt(0.3, 0.1), 0.0f, 1e-6f);
}

TEST(SynthOscillator, FrequencyByZeroCrossings) {
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle}) {
        for (float hz : {55.0f, 440.0f, 3000.0f}) {
            SCOPED_TRACE("waveform " + std::to_string(static_cast<int>(w)) + " at " + std::to_string(hz));
            const std::vector<float> s = Synth::RenderTone(Steady(w, hz), 1.0);
            // One second held and no release: exactly one second of samples.
            ASSERT_EQ(s.size(), static_cast<std::size_t>(kRate));
            // The crossing at the very first sample has no sample before it: one period short at most.
            EXPECT_NEAR(audiotest::FrequencyOf(s, kRate), hz, 1.5);
            EXPECT_LE(audiotest::MaxAbs(s), 1.1f); // band-limited edges overshoot a little at most
            // A full-level sine has an RMS of 0.71, a square 1, a saw and a triangle 0.58. The
            // limit lies just under the lowest of them.
            EXPECT_GT(audiotest::Rms(s), 0.5);
        }
    }
}

TEST(SynthOscillator, PeriodicWavesStartAtZeroSoNotesDoNotClick) {
    // Square is left out because it has only a high and a low level and cannot start at zero.
    for (Waveform w : {Waveform::Sine, Waveform::Saw, Waveform::Triangle}) {
        engine::Oscillator o(w);
        // The first call gives the value at the very start of the period; the second must already
        // be rising.
        EXPECT_FLOAT_EQ(o.Next(440.0f), 0.0f);
        EXPECT_GT(o.Next(440.0f), 0.0f);
    }
}

TEST(SynthNoise, SameSeedSameSamplesAndPinkIsDarkerThanWhite) {
    for (Waveform w : {Waveform::WhiteNoise, Waveform::PinkNoise}) {
        SCOPED_TRACE(static_cast<int>(w));
        // The last argument is the seed. The same seed must give equal samples on every call, so
        // no generator state may carry over from one render to the next.
        const auto a = Synth::RenderTone(Steady(w, 1), 0.5, 42);
        EXPECT_EQ(a, Synth::RenderTone(Steady(w, 1), 0.5, 42));
        EXPECT_NE(a, Synth::RenderTone(Steady(w, 1), 0.5, 43));
        EXPECT_LE(audiotest::MaxAbs(a), 1.0f);
        EXPECT_GT(audiotest::Rms(a), 0.1);
    }
    // Share of the energy below about 300 Hz: white spreads it evenly, pink leans low.
    auto lowShare = [](Waveform w) {
        const auto s = Synth::RenderTone(Steady(w, 1), 2.0, 9);
        // The filter remembers earlier samples, so it is made anew for each waveform and fed in
        // order.
        engine::OnePoleLowPass low(300.0f);
        std::vector<float> filtered;
        for (float v : s) {
            filtered.push_back(low.Process(v));
        }
        return audiotest::Rms(filtered) / audiotest::Rms(s);
    };
    // The helper divides RMS levels, which go with the square root of energy, so a factor of 2
    // here means four times the share of energy.
    EXPECT_GT(lowShare(Waveform::PinkNoise), 2.0 * lowShare(Waveform::WhiteNoise));
}

TEST(SynthFilter, PassesAndStopsTheRightFrequencies) {
    struct Case {
        engine::FilterDef filter;
        float hz;
        double minGain, maxGain;
    };
    using engine::FilterKind;
    // Each filter is tried well inside and well outside its band. A first-order slope would pass
    // 500 / 8000 = 0.06 through the low-pass and 50 / 500 = 0.1 through the high-pass, both within
    // the limits. The band-pass is probed two octaves to either side of its centre.
    const Case cases[] = {
        {{FilterKind::LowPass, 500.0f}, 50.0f, 0.97, 1.01},
        {{FilterKind::LowPass, 500.0f}, 8000.0f, 0.0, 0.08},
        {{FilterKind::HighPass, 500.0f}, 50.0f, 0.0, 0.12},
        {{FilterKind::HighPass, 500.0f}, 8000.0f, 0.94, 1.01},
        {{FilterKind::BandPass, 1000.0f, 4.0f}, 1000.0f, 0.97, 1.01},
        {{FilterKind::BandPass, 1000.0f, 4.0f}, 250.0f, 0.0, 0.1},
        {{FilterKind::BandPass, 1000.0f, 4.0f}, 4000.0f, 0.0, 0.1},
        {{FilterKind::None}, 8000.0f, 0.99, 1.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.filter.kind)) + " at " +
                     std::to_string(c.hz));
        ToneDef tone = Steady(Waveform::Sine, c.hz);
        // The unfiltered tone is measured over the same window, so the ratio is the gain of the
        // filter alone, whatever the level of the sine.
        const double dry = audiotest::Rms(Slice(Synth::RenderTone(tone, 1.0), 0.5, 1.0));
        tone.filter = c.filter;
        const double wet =
            audiotest::Rms(Slice(Synth::RenderTone(tone, 1.0), 0.5, 1.0)); // past the transient
        EXPECT_GE(wet / dry, c.minGain);
        EXPECT_LE(wet / dry, c.maxGain);
    }
}

TEST(SynthTone, PitchSweepGlidesThenHolds) {
    ToneDef tone = Steady(Waveform::Sine, 200.0f);
    tone.sweepToHz = 800.0f;
    tone.sweepSeconds = 0.5f;
    const auto s = Synth::RenderTone(tone, 1.0);
    // The pitch climbs from 200 to about 230 Hz in this window, 215 on average. In 0.05 s one
    // crossing is worth 20 Hz, hence the wide tolerance.
    EXPECT_NEAR(audiotest::FrequencyOf(Slice(s, 0.0, 0.05), kRate), 215.0, 25.0); // 200 Hz, rising
    // The glide is even in octaves, not in Hz: 200 to 800 is two octaves, so halfway is 400, where
    // a linear glide would be at 500.
    EXPECT_NEAR(audiotest::FrequencyOf(Slice(s, 0.225, 0.275), kRate), 400.0,
                25.0); // halfway: geometric mean
    // Starts after the sweep has ended at 0.5 s, so the pitch has to stay at its target.
    EXPECT_NEAR(audiotest::FrequencyOf(Slice(s, 0.6, 1.0), kRate), 800.0, 5.0);

    // Without sweepSeconds the glide takes the whole held time.
    tone.sweepSeconds = 0.0f;
    // Held for 1 s, so the middle of the glide moves from 0.25 s to 0.5 s.
    const auto whole = Synth::RenderTone(tone, 1.0);
    EXPECT_NEAR(audiotest::FrequencyOf(Slice(whole, 0.475, 0.525), kRate), 400.0, 25.0);
}

TEST(Synth, ClipLengthIsTheEndOfTheLastRelease) {
    struct Note {
        double start, held;
        float release;
    };
    struct Case {
        std::vector<Note> notes;
        double seconds;
    };
    // The length is the largest start + held + release over all notes. In the second case that is
    // 0.5 + 0.2 + 0.3 = 1.0; in the third the first note gives 0.4 + 0.1 + 0.5 = 1.0 and beats the
    // 0.8 of the other.
    const Case cases[] = {
        {{{0.0, 0.2, 0.1f}}, 0.3},
        {{{0.0, 0.1, 0.05f}, {0.5, 0.2, 0.3f}}, 1.0},
        {{{0.4, 0.1, 0.5f}, {0.0, 0.8, 0.0f}}, 1.0}, // an earlier note can end later
        {{{0.25, 0.0, 0.0f}}, 0.25},                 // silence up to an empty note still counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        Synth synth;
        for (const Note& n : c.notes) {
            ToneDef t;
            // The other envelope settings keep their defaults: the attack and decay play within
            // the held time and add nothing to the length.
            t.envelope.releaseSeconds = n.release;
            synth.Add(n.start, n.held, t);
        }
        EXPECT_NEAR(synth.lengthSeconds(), c.seconds, 1e-7); // float envelope times
        auto clip = synth.Render("test");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->sampleRate(), 44100);
        EXPECT_EQ(clip->channels(), 1);
        // The frame count is rounded, not cut off, so a length that falls a hair short of 0.3 s
        // still gives 13230 frames.
        EXPECT_EQ(clip->frameCount(), static_cast<std::size_t>(std::lround(c.seconds * kRate)));
        EXPECT_NEAR(clip->lengthSeconds(), c.seconds, 1.0 / kRate);
    }
}

TEST(Synth, NotesAreMixedAtTheirTimes) {
    ToneDef a = Steady(Waveform::Sine, 300.0f);
    // Two tones at 0.3 add up to about 0.6, well below the clipping level, so the mix can be
    // compared with a plain sum.
    a.gain = 0.3f;
    ToneDef b = Steady(Waveform::Triangle, 500.0f);
    b.gain = 0.3f;
    // The first note runs from 0 to 0.4 s and the second from 0.25 to 0.75 s, so they overlap for
    // 0.15 s.
    const auto mixed = Synth().Add(0.0, 0.4, a).Add(0.25, 0.5, b).RenderSamples();
    ASSERT_EQ(mixed.size(), static_cast<std::size_t>(0.75 * kRate));
    std::vector<float> expected(mixed.size(), 0.0f);
    // Builds the same mix by hand from single tones. Render and mix must agree sample by sample.
    Synth::MixInto(expected, Synth::RenderTone(a, 0.4), 0.0);
    Synth::MixInto(expected, Synth::RenderTone(b, 0.5), 0.25);
    for (std::size_t i = 0; i < mixed.size(); ++i) {
        // An assert, so the first wrong frame ends the test instead of reporting thousands.
        ASSERT_FLOAT_EQ(mixed[i], expected[i]) << "frame " << i;
    }
    // b is silent before its start, a after its end.
    EXPECT_NEAR(audiotest::FrequencyOf(Slice(mixed, 0.0, 0.25), kRate), 300.0, 8.0);
    // Begins where the first note ends; during the overlap the crossings would belong to neither
    // pitch.
    EXPECT_NEAR(audiotest::FrequencyOf(Slice(mixed, 0.4, 0.75), kRate), 500.0, 8.0);
}

TEST(Synth, MixIsClippedAndScaledByTheGain) {
    ToneDef loud = Steady(Waveform::Square, 100.0f);
    // Two equal square waves in step add up to about 2 and must be cut to 1.
    const auto clipped = Synth().Add(0, 0.2, loud).Add(0, 0.2, loud).RenderSamples();
    EXPECT_FLOAT_EQ(audiotest::MaxAbs(clipped), 1.0f);
    const auto halved = Synth().Add(0, 0.2, loud).SetGain(0.5f).RenderSamples();
    // The tolerance leaves room for the small overshoot at the edges of the square.
    EXPECT_NEAR(audiotest::MaxAbs(halved), 0.5f, 0.03f);
}

TEST(Synth, SameSeedRendersTheSameSamples) {
    // Mixes filtered noise with a swept saw, so the check covers the filter and the sweep as well
    // as the noise. The synth is built anew on each call and shares no state with the one before.
    auto build = [](std::uint64_t seed) {
        ToneDef hiss = Steady(Waveform::PinkNoise, 1);
        hiss.gain = 0.3f;
        hiss.filter = {engine::FilterKind::BandPass, 2000.0f, 2.0f};
        ToneDef beep = Steady(Waveform::Saw, 660.0f);
        beep.sweepToHz = 330.0f;
        beep.gain = 0.3f;
        return Synth(seed).Add(0.0, 0.3, hiss).Add(0.1, 0.3, beep).Add(0.2, 0.1, hiss).RenderSamples();
    };
    const auto first = build(5);
    EXPECT_EQ(first, build(5));
    // The noise takes its samples from the seed, so another seed must change the mix.
    EXPECT_NE(first, build(6));
    // Each note draws its own noise: the same noise note at two times gives two different hisses.
    const ToneDef hiss = Steady(Waveform::WhiteNoise, 1);
    const auto twice = Synth(5).Add(0.0, 0.1, hiss).Add(0.2, 0.1, hiss).RenderSamples();
    EXPECT_GT(audiotest::Rms(Slice(twice, 0.0, 0.1)), 0.1);
    EXPECT_NE(Slice(twice, 0.0, 0.1), Slice(twice, 0.2, 0.3));
}

TEST(Synth, BadNotesAreRefusedWithAWarning) {
    // Has to exist before the notes are added, so that it catches their warnings.
    engine::LogCapture log;
    Synth synth;
    ToneDef silentPitch;
    silentPitch.frequencyHz = 0.0f;
    ToneDef badRelease;
    badRelease.envelope.releaseSeconds = -1.0f;
    // Each of the four notes breaks a single rule: a start before zero, a negative held time, a
    // frequency of zero, a negative release. A refused note still returns the synth, so the chain
    // goes on and every note is judged by itself.
    synth.Add(-0.5, 0.1, ToneDef{})
        .Add(0.0, -1.0, ToneDef{})
        .Add(0.0, 0.1, silentPitch)
        .Add(0.0, 0.1, badRelease);
    EXPECT_EQ(synth.noteCount(), 0u);
    EXPECT_EQ(log.Count("refused"), 4);
    // With no notes there is no clip to return, so callers must be ready for null; the error names
    // the clip that was asked for.
    EXPECT_EQ(synth.Render("nothing"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'nothing' has no notes"));
}

TEST(SynthPatches, EachIsAShortCleanRepeatableClip) {
    struct Case {
        const char* name;
        // A patch takes only the name for its clip; the sound itself is fixed inside it.
        std::shared_ptr<engine::AudioClip> (*make)(std::string);
        double minSeconds, maxSeconds;
    };
    const Case cases[] = {{"CoinDing", engine::patches::CoinDing, 0.3, 0.5},
                          {"Click", engine::patches::Click, 0.005, 0.03},
                          {"SoftPop", engine::patches::SoftPop, 0.08, 0.2},
                          {"Chime", engine::patches::Chime, 1.0, 1.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = c.make(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->sampleRate(), 44100);
        EXPECT_GE(clip->lengthSeconds(), c.minSeconds);
        EXPECT_LE(clip->lengthSeconds(), c.maxSeconds);
        // A reference into the clip, valid as long as clip is held.
        const auto& s = clip->floatSamples();
        EXPECT_GT(audiotest::MaxAbs(s), 0.1f);
        EXPECT_LT(audiotest::MaxAbs(s), 1.0f); // never driven into clipping
        // A start near zero avoids a click when the clip begins.
        EXPECT_LT(std::fabs(s.front()), 0.05f);
        EXPECT_LT(std::fabs(s.back()), 0.01f); // ends in silence: no click when it stops
        // Made a second time and compared exactly, so a patch may not depend on the clock or on a
        // seed that changes between calls.
        EXPECT_EQ(s, c.make(c.name)->floatSamples());
    }
}

} // namespace
