#pragma once

#include "Dsp.h"

// The game's sound effects, finished (offset removed, soft ends, set peak). Interface sounds
// share the key of D major and sit below the gameplay events; see
// content/SoundManager/README.md for the levels.
namespace synth {

// Interface.
Samples SoftClick();       // clickSilent
Samples FirmClick();       // clickLoud
Samples Wrong();           // a low falling pair
Samples Coins();           // money
Samples Congratulation();  // a rising arpeggio
Samples Sparkle();         // showVictory
Samples SpinWinBell();     // getSpinWin
Samples PanelOpen();       // openExternalTrigger2
Samples GearRattle();      // appear
Samples ClothesOn();       // a rubbery pull upwards
Samples ClothesOff();      // and peeling it off

// Gameplay.
Samples Reload();          // click-clack
Samples HarpoonSnap();     // harpoonBroken
Samples Shot(int variant); // shoot1..3 (0..2) and the rival's shot (3)
Samples Hit(int variant);  // getHit1..4 (0..3)
Samples Drown(int variant); // death1, death2 (0, 1)
Samples DeepWhoosh();      // death
Samples CatchSplash(int variant); // win1, win2 (0, 1)
Samples DiveSplash();      // dropToWater
Samples LineRun();         // the harpoon line running out

// Sounds for the audio tests.
Samples TestClick();
Samples TestSplash();

} // namespace synth
