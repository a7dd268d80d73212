#include "app/Application.h"

#include "engine/core/Culture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Automation.h"
#include "engine/platform/EngineState.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/platform/UiAutomation.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiModule.h"
#include "game/Game.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

namespace app {

namespace {

constexpr int kExitUsage = 2;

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
    {
        std::ofstream out(probe);
        out << "ok";
        if (!out.good()) {
            std::cerr << "deepline: the data directory " << dir << " is not writable\n";
            return false;
        }
    }
    std::filesystem::remove(probe, ec);
    return true;
}

std::optional<std::string> readScript(const std::string& source) {
    std::ostringstream text;
    if (source == "-") {
        text << std::cin.rdbuf();
        return text.str();
    }
    std::ifstream in(source, std::ios::binary);
    if (!in) return std::nullopt;
    text << in.rdbuf();
    return text.str();
}

std::uint64_t seedFor(const Options& options) {
    if (options.seed) return *options.seed;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::unique_ptr<engine::WallClock> wallClockFor(bool headless) {
    if (!headless) return std::make_unique<engine::SystemWallClock>();
    // Whole seconds, so that simulated time adds up exactly in what scripts read back.
    const std::int64_t now = engine::SystemWallClock().nowUnixNanos();
    return std::make_unique<engine::VirtualWallClock>(now - now % engine::Clock::kNanosPerSecond);
}

// The build copies content/ beside the binary.
std::filesystem::path contentDir() {
    std::error_code ec;
    const auto binary = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::current_path() : binary.parent_path()) / "content";
}

} // namespace

int runApplication(const Options& options) {
    engine::Log::setEchoDebug(options.verbose);
    if (!prepareDataDir(options.dataDir)) return kExitUsage;

    std::optional<engine::Script> script;
    if (options.script) {
        const auto text = readScript(*options.script);
        if (!text) {
            std::cerr << "deepline: cannot read the script " << *options.script << '\n';
            return kExitUsage;
        }
        std::optional<engine::ScriptParseError> error;
        script = engine::Script::parse(*text, error);
        if (error) {
            std::cerr << error->text() << '\n';
            return kExitUsage;
        }
    }

    // A window arrives with the platform backend; until then every run is headless.
    if (!options.headless) engine::Log::warning("no window backend in this build; running headless");
    if (options.screenshot) {
        std::cerr << "deepline: --screenshot needs a window, which this build cannot open\n";
        return kExitUsage;
    }
    const bool headless = true;

    engine::PreferenceStore store(options.dataDir / "prefs.json");
    store.load();
    engine::setPrefs(&store);

    engine::Engine engine({seedFor(options), wallClockFor(headless)});
    engine::Culture::setCurrent(engine::Culture(options.lang.empty() ? "en" : options.lang));
    engine::HeadlessPlatform platform(options.dt, {options.width, options.height});
    engine::ui::UiModule ui(engine, contentDir());
    ui.setScreen(platform.screenSize());
    engine::tween::TweenManager tweens(engine);

    engine::Automation automation;
    engine::addEngineState(automation, engine);
    engine::addUiAutomation(automation, ui);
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
        engine.runFrame(platform.nextFrameTime());
        platform.present();
        ++frames;
    }
    engine::setPrefs(nullptr);
    if (runner && runner->exitCode() != 0) return runner->exitCode();
    return engine.exitCode();
}

} // namespace app
