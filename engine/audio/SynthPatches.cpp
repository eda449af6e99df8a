/*
 * Builds four short sound effects as code rather than from recordings. Each function fills in
 * ToneDefs, places them on a Synth timeline and returns the rendered clip under the caller's name.
 * Layers that start together share one strike, and their gains add up, so raising one can push the
 * mix into clipping.
 */
#include "engine/audio/SynthPatches.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace engine::patches {

std::shared_ptr<AudioClip> CoinDing(std::string name) {
    ToneDef first;
    first.waveform = Waveform::Square;
    first.frequencyHz = NoteToHz(83); // B5
    first.gain = 0.22f;
    first.envelope = {
        .attackSeconds = 0.002f, .decaySeconds = 0.04f, .sustainLevel = 0.7f, .releaseSeconds = 0.02f};
    first.filter = {.kind = FilterKind::LowPass, .cutoffHz = 6000.0f};

    // Copies the waveform, gain and filter set above, so later changes to `first` must come before
    // this line to carry over.
    ToneDef second = first;
    second.frequencyHz = NoteToHz(88); // E6
    second.envelope = {.attackSeconds = 0.002f,
                       .decaySeconds = 0.3f,
                       .sustainLevel = 0.0f,
                       .releaseSeconds = 0.03f,
                       .exponential = true};
    // A sine an octave below gives the ding some body.
    ToneDef body = second;
    body.waveform = Waveform::Sine;
    body.frequencyHz = NoteToHz(76);
    body.gain = 0.25f;
    // Drops the low-pass inherited through `second`; a sine has no overtones to remove.
    body.filter = {};

    // The second note enters at 0.07 s while the first is still in its 0.02 s release, so there is
    // no gap. The clip lasts 0.07 + 0.3 + 0.03 = 0.4 s.
    return Synth().Add(0.0, 0.07, first).Add(0.07, 0.3, second).Add(0.07, 0.3, body).Render(std::move(name));
}

std::shared_ptr<AudioClip> Click(std::string name) {
    ToneDef noise;
    noise.waveform = Waveform::WhiteNoise;
    noise.gain = 0.5f;
    noise.envelope = {.attackSeconds = 0.0005f,
                      .decaySeconds = 0.008f,
                      .sustainLevel = 0.0f,
                      .releaseSeconds = 0.002f,
                      .exponential = true};
    noise.filter = {.kind = FilterKind::HighPass, .cutoffHz = 1800.0f};

    ToneDef tick;
    tick.frequencyHz = 2200.0f;
    tick.gain = 0.3f;
    tick.envelope = noise.envelope;

    // The fixed seed makes the noise burst identical on each render. Attack and decay take 8.5 ms,
    // so both layers are silent before the 12 ms hold ends.
    return Synth(7).Add(0.0, 0.012, noise).Add(0.0, 0.012, tick).Render(std::move(name));
}

std::shared_ptr<AudioClip> SoftPop(std::string name) {
    ToneDef pop;
    pop.frequencyHz = 520.0f;
    pop.sweepToHz = 150.0f;
    // The glide ends before the 0.093 s of attack and decay do, so the tail stays at 150 Hz.
    pop.sweepSeconds = 0.07f;
    pop.gain = 0.6f;
    pop.envelope = {.attackSeconds = 0.003f,
                    .decaySeconds = 0.09f,
                    .sustainLevel = 0.0f,
                    .releaseSeconds = 0.02f,
                    .exponential = true};
    pop.filter = {.kind = FilterKind::LowPass, .cutoffHz = 2500.0f};

    ToneDef puff;
    puff.waveform = Waveform::PinkNoise;
    puff.gain = 0.12f;
    puff.envelope = {.attackSeconds = 0.002f,
                     .decaySeconds = 0.02f,
                     .sustainLevel = 0.0f,
                     .releaseSeconds = 0.005f,
                     .exponential = true};
    puff.filter = {.kind = FilterKind::BandPass, .cutoffHz = 900.0f, .q = 1.2f};

    return Synth(3).Add(0.0, 0.1, pop).Add(0.0, 0.025, puff).Render(std::move(name));
}

std::shared_ptr<AudioClip> Chime(std::string name) {
    Synth synth;
    // Partials of a small bell: inharmonic ratios, the higher ones fading sooner.
    struct Partial {
        float ratio, gain, seconds;
    };
    // Gains add up to 0.49 per strike, so two overlapping strikes stay at 0.98 at most, just under
    // the clipping limit.
    const Partial partials[] = {{1.0f, 0.32f, 1.2f}, {2.76f, 0.12f, 0.6f}, {5.40f, 0.05f, 0.3f}};
    const struct {
        double start;
        int note;
    } strikes[] = {{0.0, 84}, {0.12, 91}}; // C6, G6
    for (const auto& strike : strikes) {
        for (const Partial& p : partials) {
            ToneDef tone;
            tone.frequencyHz = NoteToHz(strike.note) * p.ratio;
            tone.gain = p.gain;
            tone.envelope = {.attackSeconds = 0.002f,
                             .decaySeconds = p.seconds,
                             .sustainLevel = 0.0f,
                             .releaseSeconds = 0.05f,
                             .exponential = true};
            // The hold equals attack plus decay, so each partial fades out fully before its
            // release. The longest ends the clip at 0.12 + 1.202 + 0.05 = 1.372 s.
            synth.Add(strike.start, p.seconds + 0.002, tone);
        }
    }
    return synth.Render(std::move(name));
}

} // namespace engine::patches
