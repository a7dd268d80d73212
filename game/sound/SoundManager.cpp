/*
 * Plays sounds and music through audio sources created as children of the manager's object. The
 * class-wide calls go through Live(), and do nothing or return an invalid entry when there is no
 * manager. Named sounds reuse one entry each and load one at a time through a shared slot, which
 * every way out of a load must give back. Music has one current track fading in and a list of
 * replaced tracks fading out, stepped each frame. User volumes sit on the mixer groups, while a
 * source's own volume holds only its share.
 */
#include "game/sound/SoundManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"

#include <algorithm>

namespace game {

namespace {
using engine::audio::AudioClipPtr;
using engine::audio::AudioSource;
using engine::audio::AudioSystem;
using engine::audio::ClipLoadState;

// Null when there is no audio system, so callers must be ready for a missing clip.
AudioClipPtr ClipAt(const std::string& path) {
    AudioSystem* audio = AudioSystem::current();
    return audio ? audio->clip(path) : nullptr;
}

// Without an audio system a detached group of that name stands in, so settings and sources still
// have one to point to.
engine::audio::MixerGroupPtr GroupNamed(const std::string& name) {
    AudioSystem* audio = AudioSystem::current();
    return audio ? audio->group(name) : std::make_shared<engine::audio::MixerGroup>(engine::audio::MixerGroup{name});
}

engine::Resources& Content() {
    AudioSystem* audio = AudioSystem::current();
    return audio ? audio->resources() : engine::Resources::shared();
}
} // namespace

// ---- class-wide operations ------------------------------------------------------------

SoundManager* SoundManager::Live() { return applicationIsQuitting ? nullptr : Instance(); }

// A fresh entry each time, with no source and IsValid false. It is not in the manager's list, so a
// caller may change it without touching a real sound.
SMSoundPtr SoundManager::Invalid() { return std::make_shared<SMSound>(); }

SMSoundPtr SoundManager::PlaySound(SoundsTitles soundName) {
    const std::string clip = SoundClipName(soundName);
    // getHit and attack have no clip: nothing to play.
    return clip.empty() ? Invalid() : PlaySound(clip);
}

SMSoundPtr SoundManager::PlaySound(const std::string& soundName) {
    SoundManager* manager = Live();
    return manager ? manager->PlayByName(soundName, true) : Invalid();
}

SMSoundPtr SoundManager::PlaySound(const std::string& soundName, const std::string& /*bundle*/) { return PlaySound(soundName); }

SMSoundPtr SoundManager::PlaySoundUI(const std::string& soundName) {
    SoundManager* manager = Live();
    return manager ? manager->PlayByName(soundName, false) : Invalid();
}

SMSoundPtr SoundManager::PlaySoundUI(const std::string& soundName, const std::string& /*bundle*/) { return PlaySoundUI(soundName); }

SMSoundPtr SoundManager::PlaySoundPlaySound(const AudioClipPtr& clip) {
    SoundManager* manager = Live();
    return manager ? manager->PlayClip(clip, true) : Invalid();
}

SMSoundPtr SoundManager::PlaySoundUI(const AudioClipPtr& clip) {
    SoundManager* manager = Live();
    return manager ? manager->PlayClip(clip, false) : Invalid();
}

void SoundManager::PlaySoundWithDelay(const std::string& soundName, float delay, bool pausable) {
    if (SoundManager* manager = Live()) manager->startRoutine(manager->PlayAfter(soundName, delay, pausable));
}

void SoundManager::PlayMusic(SoundsTitles soundName) { PlayMusic(SoundClipName(soundName)); }

void SoundManager::PlayMusic(const std::string& name) {
    if (SoundManager* manager = Live()) manager->SwitchMusic(name);
}

// The name is cleared as well as the track, because SwitchMusic ignores the current name and could
// not start the same track again.
void SoundManager::StopMusic() {
    SoundManager* manager = Live();
    if (!manager) return;
    manager->_currentMusicName.clear();
    manager->FadeOutCurrentTrack();
}

void SoundManager::StopSound(const std::string& soundName) {
    if (SoundManager* manager = Live()) manager->Stop(soundName);
}

void SoundManager::StopAllPausableSounds() {
    SoundManager* manager = Live();
    if (!manager) return;
    // Stopping leaves the entries in the list for reuse, so the loop may call it while iterating.
    // A pausable sound still loading has its load cancelled.
    for (const SMSoundPtr& sound : manager->_sounds) {
        if (sound->IsPausable()) manager->Stop(sound);
    }
}

void SoundManager::LoadSound(const std::string& name) {
    SoundManager* manager = Live();
    if (!manager || !Content().exists(kSoundsFolder + name)) return;
    AudioClipPtr clip = ClipAt(kSoundsFolder + name);
    if (!clip) return;
    clip->loadAudioData();
    // A name already preloaded keeps its first entry and level.
    manager->_preloadedClips.try_emplace(name, PreloadedClip{clip, 1});
}

void SoundManager::UnloadSound(const std::string& name, bool force) {
    SoundManager* manager = Live();
    if (!manager) return;
    const auto found = manager->_preloadedClips.find(name);
    // An entry of level 2 or more stays unless the caller forces it out.
    if (found == manager->_preloadedClips.end() || (found->second.level >= 2 && !force)) return;
    const AudioClipPtr clip = found->second.clip;
    manager->_preloadedClips.erase(found);
    // A clip marked to preload its data leaves the table but keeps that data, so sources using it
    // can play on.
    if (!clip || clip->preloadAudioData) return;
    // Nothing may go on sounding from data that is gone; a later play loads the clip again.
    for (const SMSoundPtr& sound : manager->_sounds) {
        if (sound->Source && sound->Source->clip == clip) sound->Source->stop();
    }
    clip->unloadAudioData();
}

void SoundManager::Pause() { PauseOutput(true); }
void SoundManager::UnPause() { PauseOutput(false); }

void SoundManager::PauseOutput(bool paused) {
    SoundManager* manager = Live();
    // With AutoPause on, the next update would set the pause from the time scale again, so manual
    // calls count only when it is off.
    if (manager && !manager->_settings.AutoPause && AudioSystem::current()) AudioSystem::current()->setListenerPaused(paused);
}

// The shared path of all setting changes: store, save, then push to the mixer groups. The manager
// is returned so that the caller can adjust live sources, or null when there is none.
template <class T>
SoundManager* SoundManager::ChangeSetting(T SoundManagerSettings::*setting, T value) {
    SoundManager* manager = Live();
    if (!manager) return nullptr;
    manager->_settings.*setting = value;
    manager->Save();
    manager->_settings.ApplyToGroups();
    return manager;
}

void SoundManager::SetMusicVolume(float volume) {
    SoundManager* manager = ChangeSetting(&SoundManagerSettings::_volumeMusic, SanitizedVolume(volume));
    if (!manager || !manager->_music) return;
    // A fade under way is cut short and the source goes to full share; the new volume itself is
    // already on the group.
    manager->_music->FadingIn = false;
    manager->_music->TargetVolume = manager->_settings.CorrectedMusicVolume();
    if (AudioSource* source = manager->_music->Source.get()) source->volume = 1;
}

void SoundManager::SetSoundVolume(float volume) {
    SoundManager* manager = ChangeSetting(&SoundManagerSettings::_volumeSound, SanitizedVolume(volume));
    if (!manager) return;
    for (const SMSoundPtr& sound : manager->_sounds) {
        // Not the new volume: the group carries that, and multiplying it in here would apply it
        // twice.
        if (sound->Source) sound->Source->volume = sound->SelfVolume;
    }
}

void SoundManager::SetMusicMuted(bool muted) {
    SoundManager* manager = ChangeSetting(&SoundManagerSettings::_mutedMusic, muted);
    if (manager && manager->_music && manager->_music->Source) manager->_music->Source->mute = muted;
}

void SoundManager::SetSoundMuted(bool muted) {
    SoundManager* manager = ChangeSetting(&SoundManagerSettings::_mutedSound, muted);
    if (!manager) return;
    for (const SMSoundPtr& sound : manager->_sounds) {
        if (sound->Source) sound->Source->mute = muted;
    }
}

// With no manager the getters answer full volume and not muted.
float SoundManager::GetMusicVolume() { return Live() ? Live()->_settings._volumeMusic : 1.0f; }
float SoundManager::GetSoundVolume() { return Live() ? Live()->_settings._volumeSound : 1.0f; }
bool SoundManager::GetMusicMuted() { return Live() && Live()->_settings._mutedMusic; }
bool SoundManager::GetSoundMuted() { return Live() && Live()->_settings._mutedSound; }
bool SoundManager::IsValid() { return Live() != nullptr; }
std::string SoundManager::CurrentMusicName() { return Live() ? Live()->_currentMusicName : std::string(); }

void SoundManager::RouteToSoundGroup(AudioSource& source) {
    SoundManager* manager = Live();
    // With no manager the group name comes from default settings, so the source is still routed.
    source.outputGroup = manager ? manager->_settings.SoundAudioMixerGroup : GroupNamed(SoundManagerSettings().soundGroupName);
}

// ---- instance operations ----------------------------------------------------------------

void SoundManager::Stop(const SMSoundPtr& smSound) {
    if (!smSound) return;
    if (smSound->IsLoading) {
        // A stopped routine never reaches its own release, so the slot is given back here;
        // otherwise every later load would wait for good. HasLoaded stays false, which lets the
        // next play load again.
        stopRoutine(smSound->loadingRoutine);
        ReleaseSlot(*smSound);
        smSound->IsLoading = false;
    } else if (smSound->Source) {
        smSound->Source->stop();
    }
}

void SoundManager::Stop(const std::string& soundName) {
    for (const SMSoundPtr& sound : _sounds) {
        if (sound->Name == soundName) Stop(sound);
    }
}

bool SoundManager::isSoundPlaying(const std::string& soundName) const {
    return std::any_of(_sounds.begin(), _sounds.end(),
                       [&](const SMSoundPtr& sound) { return sound->Name == soundName && sound->Source && sound->Source->isPlaying(); });
}

// ---- life ------------------------------------------------------------------------------

void SoundManager::awake() {
    // A second manager that fails to claim the instance leaves before it touches the quitting flag
    // or any settings.
    if (!claimInstance(true)) return;
    applicationIsQuitting = false;
    _settings = SoundManagerSettings::Load(Content());
    _settings.MusicAudioMixerGroup = GroupNamed(_settings.musicGroupName);
    _settings.SoundAudioMixerGroup = GroupNamed(_settings.soundGroupName);
    // Stored choices are read after the defaults so that they win, and the groups get the result
    // only at the end.
    if (const engine::PreferenceStore* store = engine::prefs()) _settings.ReadStored(*store);
    if (AudioSystem* audio = AudioSystem::current()) {
        for (const std::string& name : _settings.PreloadedLoadedClips) {
            _preloadedClips.try_emplace(name, PreloadedClip{audio->clip(kSoundsFolder + name, true), 1});
        }
    }
    _settings.ApplyToGroups();
}

void SoundManager::onDisable() {
    // Its routines stop with it: no load may keep the slot.
    for (const SMSoundPtr& sound : _sounds) {
        if (!sound->IsLoading) continue;
        ReleaseSlot(*sound);
        // HasLoaded is left false, so an interrupted sound loads afresh when played again.
        sound->IsLoading = false;
    }
}

void SoundManager::onDestroy() {
    // Only the claimed instance shuts the class-wide calls off; destroying a duplicate must not
    // silence the live one.
    if (Instance() == this) applicationIsQuitting = true;
}

void SoundManager::update() {
    ApplyAutoPause();
    // Unscaled time keeps music fades moving while the game is frozen.
    StepFades(engine().clock().unscaledDeltaTime());
}

// Following happens in the late pass, so that positions changed during update are already in
// place.
void SoundManager::lateUpdate() {
    for (const SMSoundPtr& sound : _sounds) {
        if (sound->IsAttachedToTransform && sound->Attach && sound->Source) {
            sound->Source->transform().setPosition(sound->Attach->transform().position());
        }
    }
}

void SoundManager::ApplyAutoPause() {
    AudioSystem* audio = AudioSystem::current();
    if (!_settings.AutoPause || !audio) return;
    const bool frozen = engine().clock().timeScale() < kFrozenTimeScale;
    // The listener is set only when its state differs from the wanted one.
    if (audio->listenerPaused() != frozen) audio->setListenerPaused(frozen);
}

// ---- sounds ----------------------------------------------------------------------------

AudioSource* SoundManager::MakeSource(const std::string& objectName, bool pausable) {
    auto* source = engine().world().create(objectName, &object())->addComponent<AudioSource>();
    source->outputGroup = _settings.SoundAudioMixerGroup;
    source->priority = kSoundPriority;
    source->mute = _settings._mutedSound;
    // The flag is the reverse of pausable, and IsPausable later reads it back from the source.
    source->ignoreListenerPause = !pausable;
    return source;
}

SMSoundPtr SoundManager::PlayByName(const std::string& name, bool pausable) {
    // The name is the key. An entry made by PlayClip carries its clip's name and can be found here
    // too.
    const auto existing = std::find_if(_sounds.begin(), _sounds.end(), [&](const SMSoundPtr& sound) { return sound->Name == name; });
    if (existing != _sounds.end()) {
        const SMSoundPtr& sound = *existing;
        // A sound still sounding is not restarted, so it never overlaps itself.
        if (sound->IsLoading || (sound->Source && sound->Source->isPlaying())) return sound;
        // The source can vanish with its object while the entry lives on. The pausable choice
        // takes effect only when a source is made; a reused one keeps its earlier setting.
        if (!sound->Source) sound->Source = MakeSource("Sound: " + name, pausable);
        // HasLoaded separates a clip that was looked for and not found from one never loaded, so a
        // missing file is not requested on each play.
        if (!sound->Source->clip && !sound->HasLoaded) {
            StartLoading(sound);
        } else {
            sound->Source->volume = sound->SelfVolume;
            sound->Source->play();
        }
        return sound;
    }
    if (name.empty()) {
        engine::Log::warning("Sound null or empty");
        return Invalid();
    }
    auto sound = std::make_shared<SMSound>();
    sound->Name = name;
    sound->Source = MakeSource("Sound: " + name, pausable);
    sound->IsValid = true;
    _sounds.push_back(sound);
    // A preloaded clip skips the loading slot and sounds at once.
    if (const auto preloaded = _preloadedClips.find(name); preloaded != _preloadedClips.end()) {
        sound->Source->clip = preloaded->second.clip;
        sound->HasLoaded = true;
        sound->Source->play();
    } else {
        StartLoading(sound);
    }
    return sound;
}

SMSoundPtr SoundManager::PlayClip(const AudioClipPtr& clip, bool pausable) {
    // The test comes before the addition and counts named entries too, so this call can bring the
    // list to one above the limit. Each call makes a new entry, which lets the same clip overlap
    // itself, unlike play by name.
    if (_sounds.size() > kClipObjectLimit) {
        engine::Log::warning("Too much sounds");
        return Invalid();
    }
    if (!clip) return Invalid();
    auto sound = std::make_shared<SMSound>();
    sound->Name = clip->name();
    sound->Source = MakeSource("Sound: " + sound->Name, pausable);
    sound->Source->clip = clip;
    sound->HasLoaded = true;
    sound->IsValid = true;
    sound->Source->play();
    _sounds.push_back(sound);
    return sound;
}

void SoundManager::StartLoading(const SMSoundPtr& sound) {
    // Set before the routine starts, since the routine clears it at its end; the other order could
    // leave a finished load marked as loading.
    sound->IsLoading = true;
    sound->loadingRoutine = startRoutine(LoadAndPlay(sound));
}

// The entry is taken by value, so the routine keeps it alive across its waits.
engine::Routine SoundManager::LoadAndPlay(SMSoundPtr sound) {
    auto slotFree = [this] { return !_loadingInProgress; };
    co_await engine::until(slotFree);
    // Taken right after the wait with no suspension between, so that another waiting load finds
    // the slot in use.
    _loadingInProgress = true;
    sound->IsPossessedLoading = true;
    const AudioClipPtr clip = Content().exists(kSoundsFolder + sound->Name) ? ClipAt(kSoundsFolder + sound->Name) : nullptr;
    if (clip) clip->loadAudioDataAsync();
    // A missing clip counts as done at once, and a failed load ends the wait as well.
    auto requestDone = [clip] { return !clip || clip->loadState() != ClipLoadState::Loading; };
    co_await engine::until(requestDone);
    // Released before the source is checked, so that leaving early for a lost source cannot block
    // other loads.
    ReleaseSlot(*sound);
    sound->IsLoading = false;
    sound->HasLoaded = true;
    AudioSource* source = sound->Source.get();
    if (!source) co_return;
    // A missing clip leaves the entry silent; one unloaded meanwhile loads again on play.
    source->clip = clip && clip->loadState() != ClipLoadState::Failed ? clip : nullptr;
    source->volume = sound->SelfVolume;
    source->play();
}

// The name is held by value because the caller's string may be gone after the first wait.
engine::Routine SoundManager::PlayAfter(std::string soundName, float delay, bool pausable) {
    float left = delay;
    while (left > 0) {
        co_await engine::next_frame();
        // A pausable delay runs on game time and stands still when that is frozen. At 0.02 s a
        // frame, a delay of 0.05 leaves 0.03, 0.01, then -0.01, and plays after the third frame.
        // Zero or less plays without waiting.
        left -= pausable ? engine().clock().deltaTime() : engine().clock().unscaledDeltaTime();
    }
    PlayByName(soundName, pausable);
}

void SoundManager::ReleaseSlot(SMSound& sound) {
    // Stop and onDisable also call this for loads still queued; without the test they would free a
    // slot that another load holds.
    if (!sound.IsPossessedLoading) return;
    sound.IsPossessedLoading = false;
    _loadingInProgress = false;
}

// ---- music -----------------------------------------------------------------------------

void SoundManager::SwitchMusic(const std::string& name) {
    // Asking for the track already current lets it play on without a restart.
    if (name.empty() || name == _currentMusicName) return;
    // Must come before the new track is stored, as that assignment would drop the old source
    // without a fade.
    FadeOutCurrentTrack();
    _currentMusicName = name;
    auto* source = engine().world().create("Music: " + name, &object())->addComponent<AudioSource>();
    source->outputGroup = _settings.MusicAudioMixerGroup;
    source->loop = true;
    source->priority = kMusicPriority;
    source->mute = _settings._mutedMusic;
    // Music goes on sounding while the listener is paused.
    source->ignoreListenerPause = true;
    source->clip = ClipAt(kMusicFolder + name);
    if (source->clip) source->clip->loadAudioData();
    // The source's volume is the fade's share of the music group's volume.
    source->volume = 0;
    source->play();
    _music = SMMusic{source, 0, _settings.MusicFadeTime, _settings.CorrectedMusicVolume(), true};
}

void SoundManager::FadeOutCurrentTrack() {
    if (!_music) return;
    // The fade starts from the volume reached so far: a track caught at 0.4 on its way in falls
    // from 0.4, with no jump. A track whose source is gone is simply dropped.
    if (AudioSource* source = _music->Source.get()) _musicFadingsOut.push_back({source, 0, _settings.MusicFadeTime, source->volume});
    _music.reset();
}

namespace {
// Frame times are whole nanoseconds read as floats: a fade's last frame may fall short of its
// end by a rounding error, and must still end it.
bool Reached(double timer, double end) { return timer + 1e-6 >= end; }
} // namespace

void SoundManager::StepFades(double dt) {
    for (auto fading = _musicFadingsOut.begin(); fading != _musicFadingsOut.end();) {
        AudioSource* source = fading->Source.get();
        // The object may have been destroyed elsewhere; its entry is then removed without a fade.
        if (!source) {
            fading = _musicFadingsOut.erase(fading);
            continue;
        }
        fading->Timer += dt;
        // Tested before the division below, so a fade time of zero ends at once and never divides
        // by zero.
        if (Reached(fading->Timer, fading->FadingTime)) {
            engine().world().destroy(&source->object());
            fading = _musicFadingsOut.erase(fading);
            continue;
        }
        // A straight line down: from 0.8, at 0.5 s of a 2 s fade, the volume is 0.8 times 0.75, or
        // 0.6.
        source->volume = fading->StartVolume * static_cast<float>(1 - fading->Timer / fading->FadingTime);
        ++fading;
    }
    if (!_music || !_music->FadingIn) return;
    AudioSource* source = _music->Source.get();
    // The timer runs even without a source, so the fade still comes to its end.
    _music->Timer += dt;
    if (Reached(_music->Timer, _music->FadingTime)) {
        _music->FadingIn = false;
        if (source) source->volume = 1;
    } else if (source) {
        source->volume = static_cast<float>(std::clamp(_music->Timer / _music->FadingTime, 0.0, 1.0));
    }
}

// The store reaches its file at the end of the frame.
void SoundManager::Save() const {
    // Without a preference store the change lasts only for this run.
    if (engine::PreferenceStore* store = engine::prefs()) _settings.WriteStored(*store);
}

} // namespace game
