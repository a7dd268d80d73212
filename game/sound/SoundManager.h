#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Routine.h"
#include "engine/core/SingletonComponent.h"
#include "game/sound/SMSound.h"
#include "game/sound/SoundManagerSettings.h"
#include "game/sound/SoundsTitles.h"

#include <map>
#include <optional>
#include <string>
#include <vector>


namespace game {

// The game's one player of effects and music, on the persistent "Sound Manager" object.
// Each sound name gets one source, made on its first play and reused; clips load one at a
// time in the background unless preloaded. One music track plays at a time: it fades in, and
// the track it replaces fades out, on unscaled time so fades run while the game is frozen.
// Pausable sounds pause while the game's time scale is below 0.1. The player's volumes and
// mutes are kept in the preference store.
//
// The class-wide operations act on the live manager; with none (before it starts, or once
// the game is quitting) they do nothing and return an invalid entry.
class SoundManager final : public engine::SingletonComponent<SoundManager> {
public:
    static constexpr const char* kObjectName = "Sound Manager";
    static constexpr const char* kSoundsFolder = "SoundManager/Sounds/";
    static constexpr const char* kMusicFolder = "SoundManager/Music/";
    static constexpr int kSoundPriority = 128;
    static constexpr int kMusicPriority = 0;
    // Clip objects still play while the list holds this many entries, not more.
    static constexpr std::size_t kClipObjectLimit = 16;
    static constexpr double kFrozenTimeScale = 0.1;

    static inline bool applicationIsQuitting = false;

    SoundManagerSettings _settings;
    std::vector<SMSoundPtr> _sounds;
    std::map<std::string, PreloadedClip> _preloadedClips;
    std::optional<SMMusic> _music;
    std::string _currentMusicName;
    std::vector<SMMusicFadingOut> _musicFadingsOut;
    bool _loadingInProgress = false;

    static SMSoundPtr PlaySound(SoundsTitles soundName);
    static SMSoundPtr PlaySound(const std::string& soundName);
    static SMSoundPtr PlaySound(const std::string& soundName, const std::string& bundle);
    static SMSoundPtr PlaySoundUI(const std::string& soundName);
    static SMSoundPtr PlaySoundUI(const std::string& soundName, const std::string& bundle);
    static SMSoundPtr PlaySoundPlaySound(const engine::audio::AudioClipPtr& clip);
    static SMSoundPtr PlaySoundUI(const engine::audio::AudioClipPtr& clip);
    static void PlaySoundWithDelay(const std::string& soundName, float delay, bool pausable);
    static void PlayMusic(SoundsTitles soundName);
    static void PlayMusic(const std::string& name);
    static void StopMusic();
    static void StopSound(const std::string& soundName);
    static void StopAllPausableSounds();
    static void LoadSound(const std::string& name);
    static void UnloadSound(const std::string& name, bool force = false);
    static void Pause();
    static void UnPause();
    static void SetMusicVolume(float volume);
    static float GetMusicVolume();
    static void SetSoundVolume(float volume);
    static float GetSoundVolume();
    static void SetMusicMuted(bool muted);
    static bool GetMusicMuted();
    static void SetSoundMuted(bool muted);
    static bool GetSoundMuted();
    static bool IsValid();
    // The clip name of the current track; empty with none.
    static std::string CurrentMusicName();
    // Scene sources (the speargun's line, the diver's sounds) play through the sound group,
    // so they follow the player's sound volume and mute.
    static void RouteToSoundGroup(engine::audio::AudioSource& source);

    const SoundManagerSettings& GetSettings() const { return _settings; }
    void Stop(const SMSoundPtr& smSound);
    void Stop(const std::string& soundName);
    bool isSoundPlaying(const std::string& soundName) const;

    void awake() override;
    void onDisable() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    static SoundManager* Live();
    static SMSoundPtr Invalid();
    static void PauseOutput(bool paused);
    // Stores one of the player's settings with the other three and applies it to the groups;
    // the live manager, or null with none.
    template <class T>
    static SoundManager* ChangeSetting(T SoundManagerSettings::*setting, T value);

    SMSoundPtr PlayByName(const std::string& name, bool pausable);
    SMSoundPtr PlayClip(const engine::audio::AudioClipPtr& clip, bool pausable);
    engine::audio::AudioSource* MakeSource(const std::string& objectName, bool pausable);
    void StartLoading(const SMSoundPtr& sound);
    engine::Routine LoadAndPlay(SMSoundPtr sound);
    engine::Routine PlayAfter(std::string soundName, float delay, bool pausable);
    void ReleaseSlot(SMSound& sound);
    void SwitchMusic(const std::string& name);
    void FadeOutCurrentTrack();
    void StepFades(double dt);
    void ApplyAutoPause();
    void Save() const;

};

} // namespace game
