// The sound manager's costs: its start with the clips it keeps loaded, a repeated play on a source it already has, one frame of its
// own work with a full list of entries and three tracks fading, and the synchronous load that
// starts a music track, through the SDL mixer (on its dummy driver when there is no device)
// and through the recording backend that headless runs use.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/sound/SoundManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <filesystem>

namespace {

const char* const kTracks[] = {"Ave_Marimba", "bbc_rockpool", "Chee_Zee_Jungle", "Drums_of_the_Deep", "New_Composition_2", "Happy"};

std::unique_ptr<engine::audio::AudioBackend> Backend(bool mixer) {
    if (mixer) {
        if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        if (auto backend = engine::audio::MixerAudioBackend::open(64, error)) return backend;
    }
    return std::make_unique<engine::audio::RecordingAudioBackend>(64);
}

// An engine, the synthesized content and (unless told otherwise) a started manager.
struct Rig {
    explicit Rig(bool mixer = false, bool start = true) : audio(engine, Backend(mixer), resources) {
        if (start) this->start();
    }
    void start() {
        manager = engine.world().create(game::SoundManager::kObjectName)->addComponent<game::SoundManager>();
        engine.runFrame(0.02);
    }
    engine::Engine engine;
    engine::Resources resources{DEEPLINE_BUILT_CONTENT_DIR};
    engine::audio::AudioSystem audio;
    game::SoundManager* manager = nullptr;
};

// The manager's start: the settings asset, the stored settings and the preloaded clips.
void ManagerStart(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<Rig>(true, false);
        state.ResumeTiming();
        rig->start();
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ManagerStart)->Unit(benchmark::kMillisecond);

void PlayOnAnExistingSource(benchmark::State& state) {
    Rig rig;
    game::SoundManager::PlaySound("money"); // preloaded, and still playing through the loop
    for (auto _ : state) benchmark::DoNotOptimize(game::SoundManager::PlaySound("money"));
}
BENCHMARK(PlayOnAnExistingSource);

void ManagerFrame(benchmark::State& state) {
    Rig rig;
    for (int i = 0; i < 35; ++i) {
        std::string name = "entry ";
        name += std::to_string(i);
        game::SoundManager::PlaySound(name);
    }
    rig.manager->_sounds[0]->IsAttachedToTransform = true;
    rig.manager->_sounds[0]->Attach = &rig.manager->object();
    // Three tracks fading out and one in, for as long as the measurement runs.
    rig.manager->_settings.MusicFadeTime = 1e9f;
    for (int i = 0; i < 4; ++i) game::SoundManager::PlayMusic(kTracks[i]);
    for (auto _ : state) {
        rig.manager->update();
        rig.manager->lateUpdate();
    }
    state.counters["entries"] = static_cast<double>(rig.manager->_sounds.size());
    state.counters["fadingOut"] = static_cast<double>(rig.manager->_musicFadingsOut.size());
}
BENCHMARK(ManagerFrame);

void MusicLoad(benchmark::State& state, bool mixer) {
    Rig rig(mixer);
    std::size_t track = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const char* name = kTracks[track++ % std::size(kTracks)];
        rig.audio.clip(std::string(game::SoundManager::kMusicFolder) + name)->unloadAudioData();
        state.ResumeTiming();
        game::SoundManager::PlayMusic(name);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(std::filesystem::path(DEEPLINE_BUILT_CONTENT_DIR) / "SoundManager/Music/Drums_of_the_Deep.wav"));
}
BENCHMARK_CAPTURE(MusicLoad, mixer, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MusicLoad, recording, false)->Unit(benchmark::kMillisecond);

} // namespace
