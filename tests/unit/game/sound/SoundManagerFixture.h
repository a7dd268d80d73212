/*
 * Sets up everything the sound manager needs: generated WAV clips and a settings file in a
 * temporary folder, an engine, an audio system over a recording backend, and a preference store.
 * SetUp stops short of creating the manager, so a test can first change the settings or seed the
 * store and then call start(). After that the helpers run frames by hand and count the plays the
 * audio system has recorded.
 */
#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/sound/SoundManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <thread>

namespace game::testing {

// A recording audio system over a content folder with a few short effects, two tracks and
// the settings asset, a preference store, and the manager started on demand.
class SoundManagerFixture : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side apart. Tests within one process
    // share the folder, so SetUp empties it first.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("deepline-sound-" + std::to_string(::getpid()));
    engine::Engine engine;
    engine::Resources resources{root};
    engine::audio::RecordingAudioBackend* backend = nullptr;
    std::unique_ptr<engine::audio::AudioSystem> audio;
    std::unique_ptr<engine::PreferenceStore> store;
    SoundManager* manager = nullptr;

    void SetUp() override {
        std::filesystem::remove_all(root);
        // The names are compared as std::string because comparing two literals would compare
        // addresses. The short clips last 0.3 s, which is 15 frames of 0.02 s.
        for (const char* name : {"a", "b", "c", "click", "long"}) writeClip(std::string("SoundManager/Sounds/") + name + ".wav", name == std::string("long") ? 3.0f : 0.3f);
        writeClip("SoundManager/Music/Calm.wav", 4.0f);
        writeClip("SoundManager/Music/Happy.wav", 4.0f);
        writeSettings(R"({"PreloadedLoadedClips": ["click"]})");
        auto recording = std::make_unique<engine::audio::RecordingAudioBackend>(32);
        // Taken before the move, since the audio system owns the backend from then on. The pointer
        // is valid until audio.reset().
        backend = recording.get();
        audio = std::make_unique<engine::audio::AudioSystem>(engine, std::move(recording), resources);
        store = std::make_unique<engine::PreferenceStore>(root / "prefs.json");
        engine::setPrefs(store.get());
    }
    void TearDown() override {
        // Unhooks the global pointer while the store it refers to is still alive.
        engine::setPrefs(nullptr);
        audio.reset();
        std::filesystem::remove_all(root);
    }
    void writeClip(const std::string& path, float seconds) {
        std::filesystem::create_directories((root / path).parent_path());
        // The sample count is seconds times rate, so 3 s at 8000 gives 24000 samples of constant
        // level.
        const auto bytes = engine::audio::encodeWav(std::vector<float>(static_cast<std::size_t>(seconds * 8000), 0.1f), 8000);
        std::ofstream(root / path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void writeSettings(const std::string& json) { std::ofstream(root / "SoundManagerSettings.json") << json; }
    // The manager can be used as soon as this returns: tests call its static methods without
    // running a frame first.
    SoundManager& start() {
        manager = engine.world().create(SoundManager::kObjectName)->addComponent<SoundManager>();
        return *manager;
    }
    void frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
    // Frames until every entry has finished loading. Files are read on another thread, so
    // frames go on until the results are taken up.
    void untilLoaded() {
        // Needs start() to have been called, since it reads the manager's entries.
        untilTrue([this] { return std::none_of(manager->_sounds.begin(), manager->_sounds.end(), [](const SMSoundPtr& s) { return s->IsLoading; }); });
    }
    template <class Done>
    void untilTrue(Done done) {
        // The limit turns a load that never ends into a failed expectation instead of a hang. How
        // many frames pass depends on the reading thread, so a test can't count on the game time
        // afterwards.
        for (int i = 0; i < 1000000 && !done(); ++i) {
            frames(1);
            std::this_thread::yield();
        }
    }
    int playsOf(const std::string& clip) const {
        return static_cast<int>(std::count_if(audio->recentPlays().begin(), audio->recentPlays().end(), [&](const auto& play) { return play.clip == clip; }));
    }
};

} // namespace game::testing
