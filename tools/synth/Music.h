#pragma once

#include "Dsp.h"

// The game's music loops and the sea ambience. Every note is mixed into the loop with
// wrap-around, so whatever rings past the end goes on at the start and the loop joins
// without a dip or a click.
namespace synth {

Samples AveMarimba();        // music1: marimba in G, 100 beats a minute
Samples Rockpool();          // music2: kalimba and pad in F, 72
Samples JungleDrums();       // music3: hand drums and flute in A minor, 112
Samples DrumsOfTheDeep();    // music4: deep toms and bells in D minor, 84
Samples NewComposition();    // music5: electric piano in E, 92
Samples Happy();             // menuMusic: a bright tune in C, 120
Samples SeaAmbience();       // zvuki_morya: waves and bubbles

} // namespace synth
