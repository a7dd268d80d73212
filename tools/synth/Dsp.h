#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Small building blocks for the game's synthesized sounds. Everything is deterministic:
// noise comes from seeded generators, so each build writes the same bytes.
namespace synth {

// Mono at the mixer's own rate: a track then loads without resampling (3 ms for 23 s, against
// 36 ms at half the rate).
constexpr int kRate = 44100;
// No partial above this: the sounds stay soft.
constexpr float kHighestPartialHz = 7000;
constexpr float kTau = 6.28318530718f;

using Samples = std::vector<float>;

std::size_t SamplesFor(float seconds);
float TimeOf(std::size_t sample);
// Equal temperament, A4 = 440 Hz = note 69.
float NoteHz(float midiNote);

// White noise in [-1, 1] from a linear congruential generator.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float next();
    // In [0, 1).
    float unit();

private:
    std::uint32_t state_;
};

// A sine whose frequency may change from sample to sample without clicks.
class Oscillator {
public:
    explicit Oscillator(float phase = 0) : phase_(phase) {}
    float next(float hz);

private:
    float phase_;
};

// Two-pole filters (the usual audio cookbook forms).
class Biquad {
public:
    static Biquad Lowpass(float hz, float q = 0.707f);
    static Biquad Highpass(float hz, float q = 0.707f);
    static Biquad Bandpass(float hz, float q);
    float process(float x);

private:
    Biquad(double b0, double b1, double b2, double a1, double a2) : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A one-pole low-pass whose cutoff can sweep.
class Smoother {
public:
    float process(float x, float cutoffHz);

private:
    float state_ = 0;
};

// 0 to 1 along a raised cosine over `length` seconds: an attack without a click.
float Rise(float t, float length);
// 1 to 0 along a raised cosine over the last `length` seconds of `total`.
float Fall(float t, float total, float length);

// Adds `part` into `out` from `start`, growing `out` as needed.
void MixInto(Samples& out, const Samples& part, std::size_t start, float gain = 1);
// Adds `part` into the loop from `start`, wrapping past its end to its start, so a note
// that rings over the seam goes on at the loop's beginning.
void MixWrapped(Samples& loop, const Samples& part, std::size_t start, float gain = 1);

// Finishing an effect: highs softened above 7 kHz, no offset, soft ends, the given peak in dBFS.
void FinishEffect(Samples& samples, float peakDb, float fadeInSeconds = 0.005f, float fadeOutSeconds = 0.03f);
// Finishing a loop: the same softening (as a circle), no offset and the given peak; the ends
// are left as they are, to join.
void FinishLoop(Samples& samples, float peakDb);
// A seamless loop of `length` samples from a longer rendering: its extra tail is
// cross-faded into the head, so a sound with memory (filtered noise) joins without a step.
Samples CrossfadeLoop(const Samples& longer, std::size_t length);

} // namespace synth
