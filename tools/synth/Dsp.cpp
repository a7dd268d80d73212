/*
 * Generates, filters, shapes and mixes mono float samples. Oscillators, noise and filters carry
 * state from one sample to the next, so each signal needs its own object, called once per sample
 * in time order. The Finish functions run last on a complete sound: they filter it, take off its
 * offset and only then set its peak, because the earlier steps change the level.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace synth {

// Rounds to the nearest sample: 0.07 s gives 3087. The time must not be negative, as the result is
// unsigned.
std::size_t SamplesFor(float seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }
float TimeOf(std::size_t sample) { return static_cast<float>(sample) / kRate; }
float NoteHz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

float Noise::next() { return unit() * 2.0f - 1.0f; }

// The state wraps modulo 2^32 by unsigned arithmetic. The top 24 bits are used, as the low bits of
// such a generator repeat soonest, and 24 bits fit a float exactly, so the result stays below 1.
float Noise::unit() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

// Adding up phase keeps the wave continuous when hz changes. One subtraction is enough while hz is
// below kRate, and it keeps the phase small, where floats are precise.
float Oscillator::next(float hz) {
    const float value = std::sin(phase_);
    phase_ += kTau * hz / kRate;
    if (phase_ > kTau) phase_ -= kTau;
    return value;
}

namespace {
struct Shape {
    double cosW, alpha;
};
// The corner is capped at 19845 Hz, below half the sample rate. Past that half the sine turns
// negative and the filter would be unstable. q must be above zero.
Shape ShapeFor(float hz, float q) {
    const double w = 2.0 * M_PI * std::min(hz, kRate * 0.45f) / kRate;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}
} // namespace

// Dividing by a0 here spares process() the division. A constant input passes with gain 1.
Biquad Biquad::Lowpass(float hz, float q) {
    const auto [c, a] = ShapeFor(hz, q);
    const double a0 = 1 + a;
    return Biquad((1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - a) / a0);
}

// The three b terms add up to zero, so a constant input dies away.
Biquad Biquad::Highpass(float hz, float q) {
    const auto [c, a] = ShapeFor(hz, q);
    const double a0 = 1 + a;
    return Biquad((1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - a) / a0);
}

Biquad Biquad::Bandpass(float hz, float q) {
    const auto [c, a] = ShapeFor(hz, q);
    const double a0 = 1 + a;
    return Biquad(a / a0, 0, -a / a0, -2 * c / a0, (1 - a) / a0);
}

// The older history values must be moved before the newer ones are overwritten.
float Biquad::process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

// The factor is worked out afresh for each sample so the cutoff can sweep. At 700 Hz it is about
// 0.095. A negative cutoff makes it negative, and the state then runs away from the input.
float Smoother::process(float x, float cutoffHz) {
    const float k = 1.0f - std::exp(-kTau * cutoffHz / kRate);
    state_ += (x - state_) * k;
    return state_;
}

// The two early returns also cover a zero length, so the division never sees it.
float Rise(float t, float length) {
    if (t <= 0) return 0;
    if (t >= length) return 1;
    return 0.5f - 0.5f * std::cos(static_cast<float>(M_PI) * t / length);
}

float Fall(float t, float total, float length) { return Rise(total - t, length); }

void MixInto(Samples& out, const Samples& part, std::size_t start, float gain) {
    if (out.size() < start + part.size()) out.resize(start + part.size(), 0.0f);
    for (std::size_t i = 0; i < part.size(); ++i) out[start + i] += part[i] * gain;
}

// The loop keeps its length; a part longer than the loop goes round again and adds to itself.
void MixWrapped(Samples& loop, const Samples& part, std::size_t start, float gain) {
    if (loop.empty()) return;
    for (std::size_t i = 0; i < part.size(); ++i) loop[(start + i) % loop.size()] += part[i] * gain;
}

namespace {
void RemoveOffset(Samples& samples) {
    if (samples.empty()) return;
    const double mean = std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
    for (float& s : samples) s -= static_cast<float>(mean);
}

// A gentle two-pole low-pass over everything, so nothing hisses or stings. A loop is filtered
// as a circle: the filter first runs over its tail, so its start continues its end.
void SoftenHighs(Samples& samples, bool circular) {
    constexpr float kCornerHz = 7000;
    Biquad filter = Biquad::Lowpass(kCornerHz);
    if (circular) {
        // At most 0.1 s, 4410 samples. This pass must come first, while the tail is still
        // unfiltered; its output is dropped and only the filter's memory is kept.
        const std::size_t warmUp = std::min<std::size_t>(samples.size(), kRate / 10);
        for (std::size_t i = samples.size() - warmUp; i < samples.size(); ++i) filter.process(samples[i]);
    }
    for (float& s : samples) s = filter.process(s);
}

// A peak of -6 dB scales the loudest sample to about 0.5. Silence returns early, as it would
// divide by zero.
void NormalizePeak(Samples& samples, float peakDb) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    if (peak <= 0) return;
    const float gain = std::pow(10.0f, peakDb / 20.0f) / peak;
    for (float& s : samples) s *= gain;
}
} // namespace

void FinishEffect(Samples& samples, float peakDb, float fadeInSeconds, float fadeOutSeconds) {
    SoftenHighs(samples, false);
    const float total = TimeOf(samples.size());
    Samples envelope(samples.size());
    double sum = 0, weight = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = TimeOf(i);
        envelope[i] = Rise(t, fadeInSeconds) * Fall(t, total, fadeOutSeconds);
        samples[i] *= envelope[i];
        sum += samples[i];
        weight += envelope[i];
    }
    // The offset comes off in the envelope's shape, so the ends stay at zero.
    const float offset = weight > 0 ? static_cast<float>(sum / weight) : 0.0f;
    // The amounts taken off add up to offset times weight, which equals sum, so the mean becomes
    // zero.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] -= offset * envelope[i];
    NormalizePeak(samples, peakDb);
}

void FinishLoop(Samples& samples, float peakDb) {
    SoftenHighs(samples, true);
    RemoveOffset(samples);
    NormalizePeak(samples, peakDb);
}

// `longer` must hold at least `length` samples. The head starts as longer[length], the sample that
// follows the loop's last one, and this closes the seam.
Samples CrossfadeLoop(const Samples& longer, std::size_t length) {
    Samples loop(longer.begin(), longer.begin() + static_cast<std::ptrdiff_t>(length));
    const std::size_t overlap = std::min(longer.size() - length, length);
    for (std::size_t i = 0; i < overlap; ++i) {
        // Equal power, as the two parts are unrelated noise.
        const float x = static_cast<float>(i) / static_cast<float>(overlap);
        const float head = std::sin(x * static_cast<float>(M_PI) / 2);
        const float tail = std::cos(x * static_cast<float>(M_PI) / 2);
        loop[i] = longer[i] * head + longer[length + i] * tail;
    }
    return loop;
}

} // namespace synth
