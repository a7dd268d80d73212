#include "app/Application.h"

#include "engine/audio/AudioState.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/resources/Resources.h"
#include "engine/core/Culture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/automation/Automation.h"
#include "engine/automation/EngineState.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderState.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/ui/UiPass.h"
#include "engine/platform/ContentFolder.h"
#include "engine/automation/UiAutomation.h"
#include "engine/store/FolderLock.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/StoreFile.h"
#include "engine/store/StoreWriter.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiModule.h"
#include "game/Game.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

namespace app {

namespace {

constexpr int kExitUsage = 2;

constexpr int kExitFinalSaveFailed = 3;
constexpr std::uintmax_t kMaxScriptBytes = 1 << 20;

// The data directory must exist and take files before anything is played, so a bad
// directory is a clear error rather than progress that silently fails to save.
bool prepareDataDir(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "deepline: cannot create the data directory " << dir << ": " << ec.message() << '\n';
        return false;
    }
    const auto probe = dir / ".write-test";
    // The whole save path: a full disk may only tell at the sync or the close.
    if (const engine::SaveResult written = engine::StoreFile::writeAtomic(probe, "ok"); !written.ok()) {
        std::cerr << "deepline: the data directory " << dir << " is not writable: " << written.message << '\n';
        return false;
    }
    std::filesystem::remove(probe, ec);
    return true;
}

// Refuses what is not a script: a folder, a device without end, a file too big to be one.
std::optional<std::string> readScript(const std::string& source, std::string& problem) {
    std::string text;
    std::ifstream file;
    std::istream* in = &std::cin;
    if (source != "-") {
        std::error_code ec;
        if (std::filesystem::is_directory(source, ec)) {
            problem = "is a folder, not a script";
            return std::nullopt;
        }
        file.open(source, std::ios::binary);
        if (!file) {
            problem = "cannot be opened";
            return std::nullopt;
        }
        in = &file;
    }
    char buffer[16384];
    while (in->read(buffer, sizeof buffer) || in->gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in->gcount()));
        if (text.size() > kMaxScriptBytes) {
            problem = "is larger than 1 MiB";
            return std::nullopt;
        }
    }
    if (in->bad()) {
        problem = "cannot be read";
        return std::nullopt;
    }
    return text;
}

constexpr int kAudioChannels = 32;

// A window plays through the sound device; headless runs, and windows without a device,
// record what would have played.
std::unique_ptr<engine::audio::AudioBackend> audioBackendFor(bool headless) {
    if (!headless) {
        std::string error;
        if (auto mixer = engine::audio::MixerAudioBackend::open(kAudioChannels, error)) return mixer;
        engine::Log::warning("no audio device (" + error + "); playing silent");
    }
    return std::make_unique<engine::audio::RecordingAudioBackend>(kAudioChannels);
}

std::uint64_t seedFor(const Options& options) {
    if (options.seed) return *options.seed;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// A run on fixed frame times (headless, or a window given --dt) keeps the wall clock with the
// frames too, so advertisement pacing and dates do not depend on the machine's speed.
std::unique_ptr<engine::WallClock> wallClockFor(bool virtualTime) {
    if (!virtualTime) return std::make_unique<engine::SystemWallClock>();
    // Whole seconds, so that simulated time adds up exactly in what scripts read back.
    const std::int64_t now = engine::SystemWallClock().nowUnixNanos();
    return std::make_unique<engine::VirtualWallClock>(now - now % engine::Clock::kNanosPerSecond);
}

// The frame just rendered came after the level start-up: that is the picture asked for.
int writeStartupScreenshot(engine::Platform& platform, const std::filesystem::path& file) {
    engine::setPrefs(nullptr);
    if (platform.screenshot(file)) return 0;
    std::cerr << "deepline: cannot write the screenshot " << file << '\n';
    return 1;
}

} // namespace

namespace {

// One run of the game over a loaded store; when it returns, every object of the run is gone
// and the store writer has made its last write.
int runSession(const Options& options, std::optional<engine::Script> script, engine::PreferenceStore& store,
               std::chrono::steady_clock::time_point started) {
    const bool headless = options.headless;
    if (headless && options.screenshot) {
        std::cerr << "deepline: --screenshot needs a window; leave out --headless\n";
        return kExitUsage;
    }
    std::unique_ptr<engine::SdlPlatform> window;
    if (!headless) {
        std::string error;
        engine::SdlPlatform::Settings settings;
        settings.size = {options.width, options.height};
        settings.fixedFrameTime = options.dt;
        window = engine::SdlPlatform::open(settings, error);
        if (!window) {
            std::cerr << "deepline: " << error << '\n';
            return kExitUsage;
        }
    }

    engine::setPrefs(&store);
    engine::Engine engine({seedFor(options), wallClockFor(headless || options.dt)});
    // Declared after the engine and before the game: every way out of this function from
    // here on, the end of a script, quit, a frame limit, a closed window, a screenshot or an
    // error, writes what changed since the last frame before the process exits.
    engine::StoreWriter storeWriter(engine, store);
    engine::Culture::setCurrent(engine::Culture(options.lang.empty() ? "en" : options.lang));
    engine::HeadlessPlatform headlessPlatform(options.dt.value_or(1.0 / 60.0), {options.width, options.height});
    engine::Platform& platform = window ? static_cast<engine::Platform&>(*window) : headlessPlatform;

    engine::audio::AudioSystem audio(engine, audioBackendFor(headless), engine::Resources::shared());
    // The interface lays its canvases out in the render phase before the renderer draws them.
    engine::ui::UiModule ui(engine, engine::contentFolder());
    ui.setScreen(platform.screenSize());
    engine::render::Renderer renderer(engine);
    engine::render::UiPass uiPass(renderer, ui);
    if (window) {
        auto backend = std::make_unique<engine::render::GlBackend>();
        if (!backend->init()) {
            std::cerr << "deepline: the graphics driver cannot build the game's shaders; run with --headless to play without a window\n";
            return kExitUsage;
        }
        // The window's picture may be gone once shown: kept only for a run that asks for one.
        const bool screenshots = options.screenshot || (script && std::any_of(script->commands.begin(), script->commands.end(),
                                                                              [](const engine::ScriptCommand& c) { return c.name == "screenshot"; }));
        backend->keepFramesForScreenshots(screenshots);
        renderer.setBackend(std::move(backend));
        window->setScreenshotSource([&renderer](const std::filesystem::path& file) { return renderer.screenshot(file); });
    }

    engine::tween::TweenManager tweens(engine);

    engine::Automation automation;
    engine::addEngineState(automation, engine);
    engine::addUiAutomation(automation, ui);
    engine::render::addRenderState(automation, renderer);
    engine::audio::addAudioState(automation, audio);
    game::Game game(engine, automation, {options.lang, options.ads, options.dataDir});
    engine::addStoreAndLogState(automation, store);
    game.Boot();

    std::optional<engine::ScriptRunner> runner;
    if (script) runner.emplace(std::move(*script), engine, automation, platform, std::cout);

    std::int64_t frames = 0;
    while (!engine.quitRequested()) {
        if (runner && runner->beforeFrame() == engine::ScriptRunner::Status::Finished) break;
        if (options.maxFrames && frames >= *options.maxFrames) break;
        platform.pollEvents(engine);
        // Drawable pixels, so a resized or high-density window keeps the interface sharp and
        // touches where they are drawn. Desktop windows have no notch: the safe area is whole.
        renderer.setScreenSize(platform.screenSize());
        ui.setScreen(platform.screenSize());
        // World canvases turn towards the camera that drew the last frame.
        const engine::render::Camera* camera = engine::render::Camera::current();
        ui.setCameraPosition(camera ? std::optional(camera->object().transform().position()) : std::nullopt);
        engine.runFrame(platform.nextFrameTime());
        if (options.screenshot && game.LevelStartupCompleted()) return writeStartupScreenshot(platform, *options.screenshot);
        platform.present();
        if (frames == 0 && window) {
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            engine::Log::debug("first frame shown " + std::to_string(ms) + " ms after start");
        }
        ++frames;
    }
    engine::setPrefs(nullptr);
    if (runner && runner->exitCode() != 0) return runner->exitCode();
    if (options.screenshot) {
        std::cerr << "deepline: the run ended before the level start-up finished; no screenshot written\n";
        return 1;
    }
    return engine.exitCode();
}

} // namespace

int runApplication(const Options& options) {
    const auto started = std::chrono::steady_clock::now();
    engine::Log::setEchoDebug(options.verbose);
    if (!prepareDataDir(options.dataDir)) return kExitUsage;
    // Held until the process ends: a second game on this folder would overwrite this one's saves.
    std::string lockProblem;
    const auto lock = engine::FolderLock::acquire(options.dataDir, lockProblem);
    if (!lock) {
        std::cerr << "deepline: " << lockProblem << '\n';
        return kExitUsage;
    }

    std::optional<engine::Script> script;
    if (options.script) {
        std::string problem;
        const auto text = readScript(*options.script, problem);
        if (!text) {
            std::cerr << "deepline: the script " << *options.script << ' ' << problem << '\n';
            return kExitUsage;
        }
        std::optional<engine::ScriptParseError> error;
        script = engine::Script::parse(*text, error);
        if (error) {
            std::cerr << error->text() << '\n';
            return kExitUsage;
        }
    }

    engine::PreferenceStore store(options.dataDir / "prefs.json");
    if (const engine::LoadResult loaded = store.load(); loaded.status == engine::LoadStatus::Unreadable) {
        std::cerr << "deepline: the saved game " << loaded.message << "; it is left as it is\n";
        return kExitUsage;
    }
    const int code = runSession(options, std::move(script), store, started);
    if (store.changed() && store.saveFailed()) {
        std::cerr << "deepline: the last save to " << store.file().string()
                  << " failed; progress since the last good save is lost\n";
        return code == 0 ? kExitFinalSaveFailed : code;
    }
    return code;
}

} // namespace app
