#include "game/sound/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace game {

namespace {
constexpr const char* kRootName = "Sound Manager";
constexpr const char* kMusicSourceName = "Music";
std::string currentMusic;

engine::Object* ExistingRoot() {
    if (!engine::Engine::exists() || !engine::audio::AudioSystem::current()) return nullptr;
    return engine::Engine::current().world().find(kRootName);
}

engine::audio::AudioSource* SourceNamed(const std::string& name) {
    if (!engine::Engine::exists() || !engine::audio::AudioSystem::current()) return nullptr;
    engine::World& world = engine::Engine::current().world();
    engine::Object* root = ExistingRoot();
    if (!root) {
        root = world.create(kRootName);
        world.markPersistent(root);
    }
    for (engine::Object* child : root->children()) {
        if (child->name() == name) return child->getComponent<engine::audio::AudioSource>();
    }
    return world.create(name, root)->addComponent<engine::audio::AudioSource>();
}

// Stops the music's source, or every other one.
void StopSources(bool music) {
    engine::Object* root = ExistingRoot();
    if (!root) return;
    for (engine::Object* child : root->children()) {
        auto* source = child->getComponent<engine::audio::AudioSource>();
        if (source && (child->name() == kMusicSourceName) == music) source->stop();
    }
}
} // namespace

void SoundManager::PlaySound(SoundsTitles title) { PlaySound(SoundClipName(title)); }

void SoundManager::PlaySound(const std::string& clip) {
    if (clip.empty()) return;
    engine::audio::AudioSource* source = SourceNamed(clip);
    if (!source) return;
    if (!source->clip) source->clip = engine::audio::AudioSystem::current()->clip("SoundManager/Sounds/" + clip);
    source->play();
}

void SoundManager::PlayMusic(SoundsTitles title) {
    const std::string clip = SoundClipName(title);
    if (clip.empty()) return;
    currentMusic = clip;
    engine::audio::AudioSource* source = SourceNamed(kMusicSourceName);
    if (!source) return;
    source->stop();
    source->clip = engine::audio::AudioSystem::current()->clip("SoundManager/Music/" + clip);
    source->loop = true;
    source->play();
}

void SoundManager::StopMusic() {
    currentMusic.clear();
    StopSources(true);
}

void SoundManager::StopAllPausableSounds() { StopSources(false); }

const std::string& SoundManager::CurrentMusicName() { return currentMusic; }

} // namespace game
