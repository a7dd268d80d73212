#pragma once

#include "Dsp.h"

#include <cstdint>

// The voices the music and the effects are made of. Each renders one note of `hz` held for
// `seconds` (plus its natural ring), peaking near 1 before the caller's gain.
namespace synth {

// Wooden bar: a bright strike that rings down quickly.
Samples Marimba(float hz, float seconds);
// Plucked string (Karplus-Strong), softened; `seed` varies the pluck.
Samples Pluck(float hz, float seconds, std::uint32_t seed, float brightness = 0.5f);
// A slow-swelling chorus of sines with a few soft harmonics.
Samples Pad(float hz, float seconds);
// A round bass: sine, a little second and third harmonic.
Samples Bass(float hz, float seconds);
// A mellow electric piano (two-operator FM with a decaying index).
Samples EPiano(float hz, float seconds);
// A struck bell with its inharmonic partials.
Samples Bell(float hz, float seconds);
// A breathy flute with a late vibrato.
Samples Flute(float hz, float seconds, std::uint32_t seed);
// A glassy glockenspiel tick.
Samples Glock(float hz, float seconds);

// Percussion.
Samples Kick(float gain = 1);
Samples Tom(float hz, std::uint32_t seed);
Samples HandDrum(float hz, bool slap, std::uint32_t seed);
Samples Shaker(std::uint32_t seed, float seconds = 0.07f);

// A single bubble: a short sine gliding up as it rises.
Samples Bubble(float hz, float seconds);

} // namespace synth
