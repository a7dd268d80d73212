#pragma once

#include "game/sound/SoundsTitles.h"

#include <string>

namespace game {

// Plays sound effects and the one music track by title through the engine's audio: each clip
// name gets one reused source under a persistent "Sound Manager" object, and a new track
// replaces the one playing. Sound effects load from "SoundManager/Sounds/", music from
// "SoundManager/Music/". With no audio running every call does nothing.
class SoundManager {
public:
    static void PlaySound(SoundsTitles title);
    // A sound effect by its clip name under "SoundManager/Sounds/" ("pikShoot").
    static void PlaySound(const std::string& name);
    static void PlayMusic(SoundsTitles title);
    // Stops the track playing; none plays afterwards until the next PlayMusic.
    static void StopMusic();
    // Stops every sound effect PlaySound started.
    static void StopAllPausableSounds();
    // The clip name of the track last started, empty before the first.
    static const std::string& CurrentMusicName();
};

} // namespace game
