/*
 * Plays shoot1 or snd_drop1 on request, and does nothing when that source is absent.
 */
#include "game/sound/snd_mans.h"

namespace game {

void snd_mans::Play_shoot() {
    if (shoot1) shoot1->play();
}

void snd_mans::Play_drop() {
    if (snd_drop1) snd_drop1->play();
}

} // namespace game
