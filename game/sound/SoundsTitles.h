#pragma once

#include <optional>
#include <string>

namespace game {

// The game's sound effects and music tracks by title. The numbers are fixed: authored data
// refers to titles by them.
enum class SoundsTitles {
    appear = 0,
    getHit = 1,
    attack = 2,
    death = 3,
    congrat = 4,
    money = 5,
    wrong = 6,
    clickSilent = 7,
    showVictory = 8,
    getSpinWin = 9,
    clickLoud = 10,
    reload = 11,
    harpoonBroken = 12,
    openExternalTrigger2 = 13,
    putOnClothes = 14,
    putOffClothes = 15,
    shoot1 = 16,
    shoot2 = 17,
    shoot3 = 18,
    zvuki_morya = 19,
    music1 = 20,
    music2 = 21,
    music3 = 22,
    music4 = 23,
    music5 = 24,
    getHit1 = 25,
    getHit2 = 26,
    getHit3 = 27,
    getHit4 = 28,
    death1 = 29,
    death2 = 30,
    win1 = 31,
    win2 = 32,
    dropToWater = 33,
    menuMusic = 34,
};

// The clip a title plays; empty for the titles that have none (getHit, attack).
std::string SoundClipName(SoundsTitles title);
// The title as the code spells it ("money"), and back; nothing for an unknown name.
std::string SoundsTitlesName(SoundsTitles title);
std::optional<SoundsTitles> SoundsTitlesFromName(const std::string& name);
// Music tracks play through PlayMusic, everything else through PlaySound.
bool IsMusicTitle(SoundsTitles title);

} // namespace game
