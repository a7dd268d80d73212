/*
 * Synthesizes the game's sound effects from sines, filtered noise and instrument notes under
 * decaying envelopes. Render calls a lambda once per sample in time order, so the oscillators,
 * filters and noise it captures by reference advance together. Longer sounds are layered with
 * MixInto, which places each part at its start time and lengthens the result where needed. Each
 * effect ends in Finished, which fades the ends and sets the peak, so gains inside an effect only
 * balance its parts against each other. Seeds are fixed and generators are local, so a call gives
 * the same samples whatever ran before it.
 */
#include "Effects.h"

#include "Instruments.h"

#include <cmath>

namespace synth {

namespace {
// Interface sounds sit below the gameplay events.
constexpr float kInterfacePeakDb = -7.0f;
// Peaks in dBFS: -2 is about 0.79 of full scale and -1.5 about 0.84. Effects shift these by whole
// decibels to sit louder or softer.
constexpr float kGameplayPeakDb = -2.0f;
constexpr float kLoudGameplayPeakDb = -1.5f;

// The interface key: D major.
constexpr float kD5 = 74, kE5 = 76, kFs5 = 78, kA5 = 81, kB5 = 83, kD6 = 86, kFs6 = 90, kA6 = 93;

template <class F>
Samples Render(float seconds, F&& sample) {
    Samples out(SamplesFor(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = sample(TimeOf(i));
    return out;
}

// Takes the samples by value, so they can be finished in place and handed back. The 5 ms fade-in
// lies on top of whatever attack the sound already has.
Samples Finished(Samples samples, float peakDb, float fadeOut = 0.03f) {
    FinishEffect(samples, peakDb, 0.005f, fadeOut);
    return samples;
}

// Water: low-passed noise whose brightness falls as the splash settles.
Samples Splash(float seconds, float bright, float decay, std::uint32_t seed) {
    Noise noise(seed);
    Smoother low, lower, body;
    return Render(seconds, [&](float t) {
        // The cutoff starts at 250 + bright and sinks towards 250; after 0.1 s about half of
        // `bright` is left.
        const float cutoff = 250 + bright * std::exp(-t * 7);
        // Two stages: water hisses less than plain filtered noise.
        const float wash = lower.process(low.process(noise.next(), cutoff), cutoff * 1.5f) - 0.6f * body.process(noise.next(), 90);
        return wash * Rise(t, 0.006f) * std::exp(-t * decay) * 3.0f;
    });
}

// Bubbles rising after a splash, spread over `from`..`to` seconds.
void AddBubbles(Samples& out, int count, float from, float to, float lowHz, float highHz, float gain, std::uint32_t seed) {
    // One seed fixes the whole scatter of times, pitches and gains. `to` limits when a bubble
    // starts, not when it ends, so a late one may lengthen `out`.
    Noise pick(seed);
    for (int i = 0; i < count; ++i) {
        const float at = from + (to - from) * pick.unit();
        const float hz = lowHz + (highHz - lowHz) * pick.unit();
        MixInto(out, Bubble(hz, 0.05f + 0.06f * pick.unit()), SamplesFor(at), gain * (0.5f + 0.5f * pick.unit()));
    }
}

// A short knock: a resonant ping over a burst of band-passed noise.
Samples Knock(float hz, float noiseHz, float decay, float seconds, std::uint32_t seed) {
    Noise noise(seed);
    Oscillator ping;
    Biquad band = Biquad::Bandpass(noiseHz, 1.5f);
    return Render(seconds, [&](float t) {
        // The noise dies 1.8 times as fast as the ping, so the knock starts rough and ends on its
        // pitch. The rise takes only 0.8 ms, about 35 samples, to keep the attack hard.
        return (0.8f * ping.next(hz) * std::exp(-t * decay) + band.process(noise.next()) * std::exp(-t * decay * 1.8f)) * Rise(t, 0.0008f);
    });
}

// A stretch of rubber: a band of noise and a buzzing tone sliding between two pitches.
Samples Rubber(float seconds, float fromHz, float toHz, std::uint32_t seed) {
    Noise noise(seed);
    Oscillator tone, overtone, wobble;
    Smoother rough, rougher;
    return Render(seconds, [&](float t) {
        const float x = t / seconds;
        // The pitch eases in and out: x * x * (3 - 2 * x) is flat at both ends and 0.5 in the
        // middle, so the slide has no sudden start or stop.
        const float hz = fromHz + (toHz - fromHz) * x * x * (3 - 2 * x);
        const float bend = 1 + 0.02f * wobble.next(23);
        const float squeak = tone.next(hz * bend) + 0.3f * overtone.next(2 * hz * bend);
        const float grit = rougher.process(rough.process(noise.next(), hz * 2), hz * 2) * 2.5f;
        // The grit is multiplied by the squeak, so the noise swells and fades with each cycle of
        // the tone instead of lying beside it. The half sine brings both ends to zero.
        return (0.6f * squeak + 0.3f * grit * squeak) * std::sin(static_cast<float>(M_PI) * x);
    });
}
} // namespace

Samples SoftClick() {
    Oscillator tone, body;
    return Finished(Render(0.07f, [&](float t) {
                        // D6 over D4, two octaves apart. The upper tone fades faster, to about a
                        // third in 11 ms, so the end of the click is the darker one.
                        return (0.7f * tone.next(NoteHz(kD6)) * std::exp(-t * 90) + 0.5f * body.next(NoteHz(kD5 - 12)) * std::exp(-t * 70)) *
                               Rise(t, 0.0015f);
                    }),
                    kInterfacePeakDb - 2, 0.02f);
}

Samples FirmClick() {
    Samples out = Knock(NoteHz(kA5), 2400, 55, 0.11f, 91);
    Oscillator low;
    // This tone needs no rise of its own, since a new oscillator starts at sine zero.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += 0.7f * low.next(NoteHz(kD5 - 12)) * std::exp(-TimeOf(i) * 45);
    return Finished(out, kInterfacePeakDb + 1, 0.03f);
}

Samples Wrong() {
    Samples out;
    // Odd harmonics, softened: a gentle buzz rather than a beep.
    for (const auto& [at, note] : {std::pair{0.0f, 57.0f}, std::pair{0.17f, 50.0f}}) {
        // Note 57 is 220 Hz and note 50 about 147 Hz. The second starts at 0.17 s, just before the
        // first begins its last fade at 0.18 s, so the two overlap without a gap.
        const float hz = NoteHz(note);
        Oscillator h1, h3, h5;
        Samples tone = Render(0.26f, [&](float t) {
            return (h1.next(hz) + 0.3f * h3.next(hz * 3) + 0.1f * h5.next(hz * 5)) * Rise(t, 0.008f) * std::exp(-t * 5) * Fall(t, 0.26f, 0.08f);
        });
        MixInto(out, tone, SamplesFor(at));
    }
    return Finished(out, kInterfacePeakDb - 1, 0.05f);
}

Samples Coins() {
    Samples out(SamplesFor(0.75f));
    Noise pick(5150);
    // Small coins clinking, then the ring of the last two landing together.
    const float clinks[] = {0.0f, 0.07f, 0.12f, 0.19f, 0.23f};
    for (float at : clinks) {
        // The pitch lies between 1900 and 2600 Hz. The overtones at 1.47 and 2.09 times are not
        // whole multiples, which sounds metallic; the highest reaches about 5434 Hz, still below
        // kHighestPartialHz.
        const float hz = 1900 + 700 * pick.unit();
        Samples clink = Render(0.18f, [&, hz](float t) {
            return (std::sin(kTau * hz * t) + 0.5f * std::sin(kTau * hz * 1.47f * t) + 0.3f * std::sin(kTau * hz * 2.09f * t)) * std::exp(-t * 38) *
                   Rise(t, 0.0008f);
        });
        MixInto(out, clink, SamplesFor(at), 0.45f + 0.2f * pick.unit());
    }
    MixInto(out, Glock(NoteHz(kFs6), 0.2f), SamplesFor(0.3f), 0.6f);
    MixInto(out, Glock(NoteHz(kA6), 0.2f), SamplesFor(0.3f), 0.5f);
    return Finished(out, kInterfacePeakDb + 2, 0.1f);
}

Samples Congratulation() {
    Samples out;
    const float notes[] = {kD5, kFs5, kA5, kD6};
    // The notes start 0.09 s apart, at 0, 0.09, 0.18 and 0.27 s, so the chord at 0.36 s falls on
    // the next beat. A change of step here must move the chord too.
    for (int i = 0; i < 4; ++i) MixInto(out, Marimba(NoteHz(notes[i]), 0.12f), SamplesFor(0.09f * static_cast<float>(i)), 0.8f);
    // The arpeggio lands on a held chord.
    for (float note : {kD5, kFs5, kA5, kD6}) MixInto(out, Bell(NoteHz(note), 0.3f), SamplesFor(0.36f), 0.22f);
    return Finished(out, kGameplayPeakDb - 2, 0.25f);
}

Samples Sparkle() {
    Samples out;
    // A pop, then twinkles climbing the pentatonic.
    Oscillator pop;
    // The pop sweeps from 300 to 2100 Hz within 0.08 s. It uses an Oscillator because a sine of
    // frequency times t would bend wrongly while the frequency moves.
    MixInto(out, Render(0.08f, [&](float t) { return pop.next(300 + 1800 * t / 0.08f) * Rise(t, 0.002f) * Fall(t, 0.08f, 0.05f); }), 0, 0.8f);
    // The last entry works out at 93, the same note as kA6 before it, so the climb ends on a
    // repeated note.
    const float twinkles[] = {kA5, kB5, kD6, kE5 + 12, kFs6, kA6, kD6 + 12 - 5};
    Noise jitter(808);
    for (int i = 0; i < 7; ++i) {
        // The jitter stays under 0.015 s, less than the 0.065 s step, so the twinkles keep their
        // order. Their gain falls from 0.55 to 0.31.
        const float at = 0.07f + 0.065f * static_cast<float>(i) + 0.015f * jitter.unit();
        MixInto(out, Glock(NoteHz(twinkles[i]), 0.05f), SamplesFor(at), 0.55f - 0.04f * static_cast<float>(i));
    }
    return Finished(out, kGameplayPeakDb - 1, 0.2f);
}

Samples SpinWinBell() {
    Samples out = Bell(NoteHz(kA5), 0.4f);
    // The second bell is five semitones higher and enters while `out` already holds the first, so
    // the two ring together.
    MixInto(out, Bell(NoteHz(kD6), 0.4f), SamplesFor(0.16f), 0.8f);
    return Finished(out, kGameplayPeakDb - 1, 0.4f);
}

Samples PanelOpen() {
    Oscillator tone;
    return Finished(Render(0.22f, [&](float t) {
                        const float x = t / 0.22f;
                        // Glides up seven semitones, from D5 to A5. The factor 1.6 gets it there
                        // at x = 0.625, about 0.14 s in, and the minimum then holds the pitch for
                        // the rest.
                        const float hz = NoteHz(kD5) * std::pow(2.0f, 7.0f / 12.0f * std::min(1.0f, x * 1.6f));
                        return tone.next(hz) * Rise(t, 0.01f) * std::exp(-t * 9);
                    }),
                    kInterfacePeakDb - 2, 0.06f);
}

Samples GearRattle() {
    Samples out(SamplesFor(0.55f));
    Noise pick(1010);
    for (int i = 0; i < 11; ++i) {
        // Multiplying two draws crowds the knocks towards the start: the product averages 0.25,
        // not 0.5. The latest starts before 0.43 s and lasts 0.06 s, so it fits in the 0.55 s
        // buffer.
        const float at = 0.42f * pick.unit() * pick.unit() + 0.01f;
        MixInto(out, Knock(900 + 1500 * pick.unit(), 1500 + 1500 * pick.unit(), 90, 0.06f, 20 + static_cast<std::uint32_t>(i)), SamplesFor(at),
                0.3f + 0.4f * pick.unit());
    }
    // Straps and cloth under the buckles.
    Noise cloth(77);
    Smoother soft;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // The swell is over at 0.5 s. Without the minimum the sine would turn negative after that
        // and the cloth would be heard again at the end.
        out[i] += soft.process(cloth.next(), 700) * 0.8f * std::sin(static_cast<float>(M_PI) * std::min(1.0f, t / 0.5f));
    }
    return Finished(out, kInterfacePeakDb + 1, 0.08f);
}

Samples ClothesOn() {
    Samples out = Rubber(0.38f, 160, 420, 4747);
    // The drum lands at 0.36 s, just before the stretch ends at 0.38 s, so the snap closes the
    // slide without a pause.
    MixInto(out, HandDrum(140, false, 47), SamplesFor(0.36f), 0.6f);
    return Finished(out, kInterfacePeakDb + 1, 0.08f);
}

Samples ClothesOff() {
    Samples out = Rubber(0.3f, 380, 130, 4646);
    // The suit lets go with a soft flap.
    MixInto(out, Splash(0.12f, 1500, 25, 46), SamplesFor(0.26f), 0.5f);
    return Finished(out, kInterfacePeakDb + 1, 0.06f);
}

Samples Reload() {
    Samples out = Knock(2100, 2600, 70, 0.07f, 404);
    MixInto(out, Knock(950, 1200, 40, 0.12f, 405), SamplesFor(0.13f), 1.3f);
    Oscillator body;
    // The pitch drops from 220 to 170 Hz over the 0.1 s. The thud starts together with the second
    // knock at 0.13 s, so they are heard as one heavier blow.
    Samples thud = Render(0.1f, [&](float t) { return body.next(220 - 500 * t) * std::exp(-t * 40) * Rise(t, 0.001f); });
    MixInto(out, thud, SamplesFor(0.13f), 0.8f);
    return Finished(out, kGameplayPeakDb, 0.04f);
}

Samples HarpoonSnap() {
    Noise noise(909);
    Biquad crack = Biquad::Bandpass(2200, 0.9f);
    Oscillator twang, vibrato;
    Samples out = Render(0.7f, [&](float t) {
        const float snap = crack.process(noise.next()) * std::exp(-t * 80) * 2.5f;
        const float hz = (210 - 90 * t) * (1 + 0.03f * vibrato.next(17) * std::exp(-t * 3));
        // The shifted rise keeps the twang silent for the first 10 ms, so the crack stands alone
        // before the band sounds. The vibrato on its pitch fades as the band comes to rest.
        const float band = twang.next(hz) * std::exp(-t * 6) * 0.5f * Rise(t - 0.01f, 0.01f);
        return (snap + band) * Rise(t, 0.002f);
    });
    return Finished(out, kGameplayPeakDb, 0.12f);
}

Samples Shot(int variant) {
    // Body pitch, release length, bands' brightness, whoosh: each gun its own thunk.
    struct Gun {
        float hz, fall, seconds, click, whoosh, muffle;
        std::uint32_t seed;
    };
    // `variant` picks the row directly and must be 0 to 3. The values follow the order of the
    // struct's fields.
    const Gun guns[] = {{180, 220, 0.35f, 0.5f, 0.25f, 5000, 777},
                        {120, 120, 0.5f, 0.3f, 0.5f, 3500, 778},
                        {270, 330, 0.25f, 0.7f, 0.15f, 5500, 779},
                        {140, 150, 0.62f, 0.25f, 0.45f, 1400, 780}};
    const Gun& gun = guns[variant];
    Noise noise(gun.seed);
    Oscillator body;
    Smoother air, muffle;
    Samples out = Render(gun.seconds, [&](float t) {
        const float click = noise.next() * std::exp(-t * 150) * gun.click;
        // The pitch falls by gun.fall Hz each second: the second gun goes from 120 to 60 Hz in its
        // 0.5 s. A longer sound or a steeper fall must still end above zero.
        const float thwack = body.next(gun.hz - gun.fall * t) * std::exp(-t * 14);
        // The cutoff reaches zero at 0.75 s, and below that the smoother would blow up. The
        // longest gun, at 0.62 s, ends at 156 Hz; a longer one needs a slower sweep.
        const float whoosh = air.process(noise.next(), 900 - 1200 * t) * gun.whoosh * 3 * std::sin(static_cast<float>(M_PI) * std::min(1.0f, t / gun.seconds));
        return muffle.process(click + thwack + whoosh, gun.muffle) * Rise(t, 0.001f);
    });
    return Finished(out, variant == 3 ? kGameplayPeakDb - 2 : kGameplayPeakDb, 0.06f);
}

Samples Hit(int variant) {
    const float pitches[] = {110, 90, 150, 75};
    const float gurgles[] = {9, 13, 6, 17};
    const float lengths[] = {0.55f, 0.68f, 0.44f, 0.8f};
    // Each variant gets its own noise, with seeds 7, 11, 15 and 19. `variant` must be 0 to 3, as
    // it also indexes the three tables.
    Noise noise(7 + 4 * static_cast<std::uint32_t>(variant));
    Oscillator thud, gurgle, wobble;
    Smoother murk, murkier;
    const float pitch = pitches[variant];
    Samples out = Render(lengths[variant], [&](float t) {
        // The thud starts at 1.6 times its pitch and has nearly settled after 0.1 s, which gives
        // the blow its punch. The slow fall of 40 Hz a second leaves the last variant, 75 Hz for
        // 0.8 s, at about 43 Hz.
        const float knock = thud.next(pitch * (1 + 0.6f * std::exp(-t * 30)) - 40 * t) * std::exp(-t * 9);
        const float water = murkier.process(murk.process(noise.next(), 600), 900) * std::exp(-t * 6) * 2.6f;
        // The wobble swings the tone between 120 and 440 Hz, as often per second as the variant's
        // gurgle rate.
        const float bubbles = gurgle.next(280 + 160 * wobble.next(gurgles[variant])) * std::exp(-t * 5) * 0.25f;
        return (0.8f * knock + 0.5f * water + bubbles) * Rise(t, 0.002f);
    });
    AddBubbles(out, 4 + variant, 0.1f, lengths[variant] - 0.15f, 400, 900, 0.15f, 60 + static_cast<std::uint32_t>(variant));
    return Finished(out, kLoudGameplayPeakDb, 0.12f);
}

Samples Drown(int variant) {
    // Variant 0 is the shorter, higher groan; any other value gives the longer, lower one.
    const float from = variant == 0 ? 220.0f : 180.0f;
    const float to = variant == 0 ? 70.0f : 55.0f;
    const float seconds = variant == 0 ? 1.8f : 2.3f;
    Oscillator groan, vibrato;
    Samples out = Render(seconds, [&](float t) {
        const float x = t / seconds;
        const float hz = from + (to - from) * x;
        const float voice = groan.next(hz * (1 + 0.03f * vibrato.next(5)));
        // The factor 1 - x takes the voice down evenly to silence at the end, while the bubbles
        // added afterwards keep their own level.
        return 0.6f * voice * Rise(t, 0.05f) * (1 - x);
    });
    AddBubbles(out, 16, 0.1f, seconds - 0.3f, 350, 1000, 0.35f, 2900 + static_cast<std::uint32_t>(variant));
    // A long groan carries far more energy than a hit of the same peak.
    return Finished(out, kGameplayPeakDb - 2, 0.2f);
}

Samples DeepWhoosh() {
    Noise noise(3030);
    Smoother low, softer, lower;
    const float seconds = 1.6f;
    Samples out = Render(seconds, [&](float t) {
        const float x = t / seconds;
        // The cutoff opens from 120 Hz to 795 Hz halfway and closes back to 120 Hz. The last
        // factor weakens the later half, so the brightest moment comes slightly before the middle.
        const float cutoff = 120 + 900 * std::sin(static_cast<float>(M_PI) * x) * (1 - 0.5f * x);
        return (softer.process(low.process(noise.next(), cutoff), cutoff * 1.5f) - 0.5f * lower.process(noise.next(), 40)) * std::sin(static_cast<float>(M_PI) * x) * 3.0f;
    });
    return Finished(out, kGameplayPeakDb - 1, 0.2f);
}

Samples CatchSplash(int variant) {
    Samples out;
    // Variant 0 is a large splash with two weaker ones after it; any other value gives two quick
    // splashes of nearly equal strength.
    if (variant == 0) {
        MixInto(out, Splash(0.6f, 2600, 5, 111), 0);
        MixInto(out, Splash(0.3f, 1800, 9, 112), SamplesFor(0.35f), 0.6f);
        MixInto(out, Splash(0.25f, 1500, 12, 113), SamplesFor(0.6f), 0.4f);
        // The last splash ends at 0.85 s, but a bubble may start as late as 0.9 s; MixInto then
        // fills the gap with silence.
        AddBubbles(out, 6, 0.3f, 0.9f, 500, 1000, 0.2f, 114);
    } else {
        MixInto(out, Splash(0.3f, 3000, 8, 121), 0);
        MixInto(out, Splash(0.35f, 2600, 7, 122), SamplesFor(0.18f), 0.9f);
        AddBubbles(out, 4, 0.2f, 0.55f, 600, 1200, 0.2f, 123);
    }
    return Finished(out, kGameplayPeakDb, 0.12f);
}

Samples DiveSplash() {
    Samples out = Splash(0.9f, 3200, 4.5f, 12345);
    Oscillator thump;
    MixInto(out, Render(0.4f, [&](float t) { return thump.next(70) * std::exp(-t * 16) * Rise(t, 0.003f); }), 0, 0.5f);
    // Bubbles may start up to 1.2 s, past the 0.9 s splash, so they decide the final length. They
    // must be added before Finished, which counts its fade-out back from that end.
    AddBubbles(out, 12, 0.25f, 1.2f, 300, 800, 0.25f, 12346);
    return Finished(out, kLoudGameplayPeakDb, 0.2f);
}

Samples LineRun() {
    Noise noise(4242);
    Smoother hiss;
    Oscillator whir;
    Samples out = Render(0.8f, [&](float t) {
        const float envelope = Rise(t, 0.02f) * std::exp(-t * 3.5f);
        // The whir slows from 620 to 300 Hz over the 0.8 s, while the hiss keeps its cutoff and
        // only fades with the shared envelope.
        return envelope * (0.25f * whir.next(620 - 400 * t) + 0.6f * hiss.process(noise.next(), 1800) * 1.5f);
    });
    return Finished(out, kGameplayPeakDb - 4, 0.15f);
}

Samples TestClick() {
    Oscillator tone;
    // Falls from 900 to 600 Hz. There is no rise here; the sine starts at zero and Finished adds
    // its short fade-in.
    return Finished(Render(0.12f, [&](float t) { return tone.next(900 - 2500 * t) * std::exp(-t * 30); }), -6, 0.03f);
}

// Much like the water in DiveSplash, but slightly duller, with its own seed and without thump or
// bubbles.
Samples TestSplash() { return Finished(Splash(0.9f, 3000, 4.5f, 54321), -3, 0.15f); }

} // namespace synth
