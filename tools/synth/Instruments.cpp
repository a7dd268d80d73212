/*
 * Renders single notes and drum hits into fresh sample buffers. Tuned voices mostly size the
 * buffer as the held time plus a tail, then fill it from oscillators or noise shaped by decays,
 * and Rise and Fall close off both ends. Oscillators, noise and filters are locals that advance
 * once per sample, so their calls must stay in sample order, and nothing carries over from one
 * note to the next.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {
// A note with partials (ratio, level, decay per second) under a soft attack and release.
struct Partial {
    float ratio, level, decay;
};

// Each partial has its own oscillator and is summed into the buffer before one shared envelope is
// applied. The decays run from the strike, not from the end of `seconds`, so a longer note gets a
// longer buffer but fades at the same speed.
Samples Partials(float hz, float seconds, float ring, float attack, std::initializer_list<Partial> partials) {
    const float total = seconds + ring;
    Samples out(SamplesFor(total));
    for (const Partial& p : partials) {
        const float f = hz * p.ratio;
        if (f > kHighestPartialHz) continue;
        Oscillator osc;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = TimeOf(i);
            out[i] += p.level * osc.next(f) * std::exp(-t * p.decay);
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // The decays never quite reach zero, so the end is faded too. With Marimba's ring of 0.6
        // the fade lasts 0.08 + 0.01 = 0.09 seconds.
        out[i] *= Rise(t, attack) * Fall(t, total, std::min(ring, 0.08f) + 0.01f);
    }
    return out;
}
} // namespace

Samples Marimba(float hz, float seconds) {
    // Upper partials die first: at 22 per second the 3.93 partial falls to about 37% in 45 ms,
    // while the fundamental at 5.5 takes 182 ms.
    return Partials(hz, seconds, 0.6f, 0.002f, {{1, 1.0f, 5.5f}, {3.93f, 0.22f, 22}, {9.2f, 0.05f, 45}, {0.5f, 0.08f, 7}});
}

Samples Bell(float hz, float seconds) {
    return Partials(hz, seconds, 1.6f, 0.002f,
                    {{0.5f, 0.35f, 1.2f}, {1, 1.0f, 1.8f}, {1.19f, 0.35f, 2.4f}, {1.56f, 0.3f, 3}, {2.0f, 0.45f, 3.5f}, {2.74f, 0.2f, 5},
                     {3.76f, 0.1f, 7}});
}

Samples Glock(float hz, float seconds) {
    return Partials(hz, seconds, 0.5f, 0.0015f, {{1, 1.0f, 7}, {2.76f, 0.25f, 18}, {5.4f, 0.06f, 30}});
}

Samples EPiano(float hz, float seconds) {
    const float total = seconds + 0.5f;
    Samples out(SamplesFor(total));
    Oscillator carrier, modulator;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // The modulation index drops from 1.85 towards 0.25, so the strike is bright and the rest
        // nearly a sine. Multiplying by hz below keeps that colour the same at different pitches.
        const float index = 0.25f + 1.6f * std::exp(-t * 7);
        const float mod = modulator.next(hz) * index * hz;
        // Starts at 1 when the hold ends, so there is no step. After the 0.5 second tail it is
        // down to e^-4.5, about 0.01.
        const float held = t < seconds ? 1.0f : std::exp(-(t - seconds) * 9);
        out[i] = carrier.next(hz + mod) * std::exp(-t * 1.4f) * held * Rise(t, 0.003f) * Fall(t, total, 0.05f);
    }
    return out;
}

Samples Pluck(float hz, float seconds, std::uint32_t seed, float brightness) {
    const float total = seconds + 0.8f;
    Samples out(SamplesFor(total));
    // The delay line holds one cycle in whole samples, so the pitch is rounded to kRate / period.
    // The minimum of 2 keeps a cell from being its own neighbour.
    const auto period = std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(kRate / hz)));
    Samples line(period);
    Noise noise(seed);
    // A pre-softened excitation keeps the pluck from clicking.
    float smooth = 0;
    // Brightness sets how closely the excitation follows the noise: 0.3 gives a factor of 0.4, and
    // 0.7 gives 0.6.
    for (float& s : line) s = smooth += (noise.next() - smooth) * (0.25f + 0.5f * brightness);
    const float damping = 0.996f;
    std::size_t at = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        const std::size_t next = (at + 1) % period;
        const float value = line[at];
        // The old value has been taken for output before this overwrites it. Averaging neighbours
        // dulls the tone on each pass, and high notes, with shorter lines, pass more often and die
        // sooner.
        line[at] = damping * 0.5f * (line[at] + line[next]);
        at = next;
        const float held = t < seconds ? 1.0f : std::exp(-(t - seconds) * 6);
        out[i] = value * held * Rise(t, 0.003f) * Fall(t, total, 0.05f);
    }
    Biquad tone = Biquad::Lowpass(std::min(5500.0f, hz * 8), 0.6f);
    for (float& s : out) s = tone.process(s) * 1.6f;
    return out;
}

Samples Pad(float hz, float seconds) {
    const float attack = std::min(0.6f, seconds * 0.4f);
    const float total = seconds + 0.8f;
    Samples out(SamplesFor(total));
    Oscillator a(0.0f), b(1.3f), c(2.1f), h2(0.7f), h3(0.4f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        const float wave = a.next(hz) + b.next(hz * 1.003f) + c.next(hz * 0.997f) + 0.35f * h2.next(hz * 2.002f) + 0.12f * h3.next(hz * 3.0f);
        const float release = t < seconds ? 1.0f : Fall(t, total, 0.8f);
        out[i] = wave / 3.2f * Rise(t, attack) * release;
    }
    return out;
}

Samples Bass(float hz, float seconds) {
    const float total = seconds + 0.12f;
    Samples out(SamplesFor(total));
    Oscillator osc, h2, h3;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        const float body = 0.65f + 0.35f * std::exp(-t * 4);
        const float release = t < seconds ? 1.0f : Fall(t, total, 0.12f);
        out[i] = (osc.next(hz) + 0.3f * h2.next(hz * 2) * std::exp(-t * 3) + 0.1f * h3.next(hz * 3) * std::exp(-t * 6)) * body * Rise(t, 0.006f) *
                 release / 1.3f;
    }
    return out;
}

Samples Flute(float hz, float seconds, std::uint32_t seed) {
    const float total = seconds + 0.15f;
    Samples out(SamplesFor(total));
    Oscillator osc, h2, vibrato;
    Noise noise(seed);
    Biquad breath = Biquad::Bandpass(hz * 2, 2.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // The vibrato comes in after a quarter of a second and strays at most 0.4% from the pitch,
        // so short notes stay nearly straight.
        const float depth = 0.004f * Rise(t - 0.25f, 0.3f);
        const float f = hz * (1 + depth * vibrato.next(5.2f));
        const float release = t < seconds ? 1.0f : Fall(t, total, 0.15f);
        out[i] = (osc.next(f) + 0.12f * h2.next(f * 2) + 0.12f * breath.process(noise.next())) * Rise(t, 0.07f) * release;
    }
    return out;
}

Samples Kick(float gain) {
    const float total = 0.35f;
    Samples out(SamplesFor(total));
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // Falls from 103 Hz towards 48, and is near 51 after 0.1 seconds.
        const float f = 48 + 55 * std::exp(-t * 30);
        out[i] = gain * osc.next(f) * std::exp(-t * 9) * Rise(t, 0.002f) * Fall(t, total, 0.05f);
    }
    return out;
}

Samples Tom(float hz, std::uint32_t seed) {
    const float total = 0.6f;
    Samples out(SamplesFor(total));
    Oscillator osc;
    Noise noise(seed);
    Biquad skin = Biquad::Lowpass(900, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        const float f = hz * (1 + 0.5f * std::exp(-t * 25));
        out[i] = (osc.next(f) * std::exp(-t * 7) + 0.25f * skin.process(noise.next()) * std::exp(-t * 35)) * Rise(t, 0.002f) * Fall(t, total, 0.06f);
    }
    return out;
}

Samples HandDrum(float hz, bool slap, std::uint32_t seed) {
    const float total = 0.4f;
    Samples out(SamplesFor(total));
    Oscillator osc;
    Noise noise(seed);
    Biquad snap = Biquad::Bandpass(slap ? 1800.0f : 700.0f, 1.2f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        const float f = hz * (1 + 0.15f * std::exp(-t * 40));
        const float body = osc.next(f) * std::exp(-t * (slap ? 22.0f : 13.0f));
        const float hit = snap.process(noise.next()) * std::exp(-t * 60) * (slap ? 1.4f : 0.5f);
        out[i] = (body + hit) * Rise(t, 0.0015f) * Fall(t, total, 0.05f);
    }
    return out;
}

Samples Shaker(std::uint32_t seed, float seconds) {
    Samples out(SamplesFor(seconds));
    Noise noise(seed);
    Biquad band = Biquad::Bandpass(4200, 1.1f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        out[i] = band.process(noise.next()) * Rise(t, seconds * 0.35f) * Fall(t, seconds, seconds * 0.65f);
    }
    return out;
}

Samples Bubble(float hz, float seconds) {
    Samples out(SamplesFor(seconds));
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // Glides to 2.2 times the starting pitch, such as 700 to 1540 Hz. The decay is scaled by
        // the length, so short and long bubbles fade alike.
        const float f = hz * (1 + 1.2f * t / seconds);
        out[i] = osc.next(f) * std::exp(-t * 4 / seconds) * Rise(t, 0.004f) * Fall(t, seconds, seconds * 0.3f);
    }
    return out;
}

} // namespace synth
