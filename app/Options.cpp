#include "app/Options.h"

#include "engine/automation/Script.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <regex>

namespace app {

namespace {

using Setter = std::function<std::string(Options&, const std::string&)>;

std::string setSeed(Options& o, const std::string& v) {
    const auto n = engine::parseNumber(v);
    if (!n || *n < 0 || *n != std::floor(*n) || *n > 1.8e19) return "--seed takes a whole number";
    o.seed = static_cast<std::uint64_t>(*n);
    return {};
}

std::string setDt(Options& o, const std::string& v) {
    const auto n = engine::parseNumber(v);
    if (!n || *n <= 0 || *n > 1) return "--dt takes seconds between 0 and 1";
    o.dt = *n;
    return {};
}

std::string setAds(Options& o, const std::string& v) {
    if (v != "ready" && v != "none" && v != "fail") return "--ads takes ready, none or fail";
    o.ads = v;
    return {};
}

// Any locale-like code ("en", "pt-BR", "uk", "zh_Hant_TW"): the game maps it to one of its
// languages, as it would the device's own setting.
std::string setLang(Options& o, const std::string& v) {
    static const std::regex code("[A-Za-z]{2,3}([-_][A-Za-z0-9]{2,8})*");
    if (!std::regex_match(v, code)) return "--lang takes a language code such as en, ru, tr, es, pt-BR or id";
    o.lang = v;
    return {};
}

std::string setSize(Options& o, const std::string& v) {
    const auto x = v.find('x');
    const auto w = x == std::string::npos ? std::nullopt : engine::parseNumber(v.substr(0, x));
    const auto h = x == std::string::npos ? std::nullopt : engine::parseNumber(v.substr(x + 1));
    if (!w || !h || *w < 64 || *h < 64 || *w > 16384 || *h > 16384 || *w != std::floor(*w) || *h != std::floor(*h)) {
        return "--size takes WIDTHxHEIGHT in pixels, e.g. 1280x720";
    }
    o.width = static_cast<int>(*w);
    o.height = static_cast<int>(*h);
    return {};
}

std::string setMaxFrames(Options& o, const std::string& v) {
    const auto n = engine::parseNumber(v);
    if (!n || *n < 0 || *n != std::floor(*n)) return "--max-frames takes a whole number";
    o.maxFrames = static_cast<std::int64_t>(*n);
    return {};
}

const std::map<std::string, Setter>& valueFlags() {
    static const std::map<std::string, Setter> flags{
        {"--data-dir", [](Options& o, const std::string& v) { o.dataDir = v; return std::string(); }},
        {"--seed", setSeed},
        {"--dt", setDt},
        {"--script", [](Options& o, const std::string& v) { o.script = v; return std::string(); }},
        {"--ads", setAds},
        {"--lang", setLang},
        {"--size", setSize},
        {"--max-frames", setMaxFrames},
        {"--screenshot", [](Options& o, const std::string& v) { o.screenshot = v; return std::string(); }},
    };
    return flags;
}

} // namespace

ParseOutcome parseOptions(const std::vector<std::string>& args) {
    ParseOutcome out;
    Options& o = out.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") o.headless = true;
        else if (arg == "--verbose") o.verbose = true;
        else if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--version") o.version = true;
        else if (const auto it = valueFlags().find(arg); it != valueFlags().end()) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                out.error = arg + " needs a value";
                return out;
            }
            if (std::string problem = it->second(o, args[++i]); !problem.empty()) {
                out.error = problem;
                return out;
            }
        } else {
            out.error = "unknown option \"" + arg + "\"";
            return out;
        }
    }
    if (o.dataDir.empty()) o.dataDir = defaultDataDir();
    return out;
}

std::string usageText() {
    return "usage: deepline [--headless] [--data-dir DIR] [--seed N] [--dt S] [--script FILE|-]\n"
           "                [--ads ready|none|fail] [--lang CODE] [--size WxH] [--max-frames N]\n"
           "                [--screenshot FILE] [--verbose] [--help] [--version]\n"
           "\n"
           "  --headless        run without a window, as fast as possible\n"
           "  --data-dir DIR    where the saved game and logs live (default: " + defaultDataDir().string() + ")\n"
           "  --seed N          seed of the random source (default: from the clock)\n"
           "  --dt S            fixed frame time in seconds for headless runs (default: 1/60)\n"
           "  --script FILE     run automation commands from FILE (- for standard input)\n"
           "  --ads MODE        advertisement stand-in: ready, none or fail\n"
           "  --lang CODE       device language, e.g. en ru tr es pt-BR id (default: system locale)\n"
           "  --size WxH        window size in pixels (default: 1280x720)\n"
           "  --max-frames N    stop after N frames\n"
           "  --screenshot FILE write a PNG of the first frame after start-up, then exit\n"
           "  --verbose         echo debug log lines to stderr\n";
}

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "deepline";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "deepline";
}

} // namespace app
