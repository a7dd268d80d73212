#pragma once

#include "engine/audio/AudioClip.h"

#include <string>
#include <vector>

namespace engine {
class PreferenceStore;
class Resources;
} // namespace engine

namespace game {

// The sound manager's tuning (the JSON asset "SoundManagerSettings") and the player's four
// stored choices. The mixer groups carry the player's volumes and mutes, so every source
// routed to them, the manager's own and the scene's, follows the settings.
struct SoundManagerSettings {
    static constexpr const char* kAssetPath = "SoundManagerSettings";
    static constexpr const char* kMusicVolumeKey = "SM_MusicVolume";
    static constexpr const char* kSoundVolumeKey = "SM_SoundVolume";
    static constexpr const char* kMusicMuteKey = "SM_MusicMute";
    static constexpr const char* kSoundMuteKey = "SM_SoundMute";

    bool AutoPause = true;
    float MusicVolumeCorrection = 1;
    float SoundVolumeCorrection = 1;
    float MusicFadeTime = 2;
    std::string musicGroupName = "Music";
    std::string soundGroupName = "Sounds";
    engine::audio::MixerGroupPtr MusicAudioMixerGroup;
    engine::audio::MixerGroupPtr SoundAudioMixerGroup;
    std::vector<std::string> PreloadedLoadedClips; // clip names under "SoundManager/Sounds/"
    float _volumeMusic = 1;
    float _volumeSound = 1;
    bool _mutedMusic = false;
    bool _mutedSound = false;

    // The asset's values over the defaults; a missing asset warns and keeps the defaults, a
    // malformed member warns and keeps that member's default.
    static SoundManagerSettings Load(const engine::Resources& resources);

    // Absent keys read as the defaults; only a stored 1 mutes; volumes are kept in [0, 1]
    // and a value that is not a number reads as 1.
    void ReadStored(const engine::PreferenceStore& store);
    // All four keys together.
    void WriteStored(engine::PreferenceStore& store) const;

    float CorrectedMusicVolume() const;
    float CorrectedSoundVolume() const;
    // Pushes the volumes and mutes into the mixer groups.
    void ApplyToGroups() const;
};

// A volume fit for the mixer: in [0, 1], and 1 for a value that is not a number.
float SanitizedVolume(float volume);

} // namespace game
