/*
 * Turns the command line into an Options record or one error message. parseOptions walks the
 * arguments once: bare switches are set on the spot, and flags with a value are looked up in a
 * table of setters. A setter checks the text, writes to Options only when it is good, and returns
 * an empty string for success or the message to show. The first problem ends the parse, and a flag
 * given twice keeps its last value. The data directory default is filled in after the loop, so it
 * depends on the environment only when none was given.
 */
#include "app/Options.h"

#include "engine/automation/Script.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <string_view>

namespace app {

namespace {

using Setter = std::function<std::string(Options&, const std::string&)>;

// from_chars takes no leading space or plus sign, and no minus for an unsigned type. The error
// code catches text without digits and values past 64 bits; the end pointer catches leftovers, as
// in "12abc".
std::string setSeed(Options& o, const std::string& v) {
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), seed);
    if (error != std::errc() || end != v.data() + v.size()) return "--seed takes a whole number from 0 to 18446744073709551615";
    o.seed = seed;
    return {};
}

std::string setDt(Options& o, const std::string& v) {
    const auto n = engine::parseNumber(v);
    // Zero is refused, since time would not advance, while exactly 1 is accepted.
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
// languages, as it would the device's own setting. Checked by hand, in bounded time and depth.
bool isLanguageCode(std::string_view code) {
    constexpr std::size_t kLongestCode = 35;
    if (code.size() > kLongestCode) return false;
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t start = 0;
    // No loop condition is needed: each pass either returns or moves start past a separator. For
    // "pt-BR" the first pass reads "pt" and sets start to 3, and the second reads "BR", reaches
    // the end and returns true.
    for (std::size_t part = 0;; ++part) {
        std::size_t end = start;
        while (end < code.size() && code[end] != '-' && code[end] != '_') ++end;
        const std::string_view subtag = code.substr(start, end - start);
        const bool letters = std::all_of(subtag.begin(), subtag.end(), isLetter);
        const bool alnum = std::all_of(subtag.begin(), subtag.end(), [&](char c) { return isLetter(c) || isDigit(c); });
        // The first part needs 2 or 3 letters, later parts 2 to 8 letters or digits. all_of is
        // true for an empty range, so it is the size test that refuses "", "en--US" and a trailing
        // separator.
        if (part == 0 ? !letters || subtag.size() < 2 || subtag.size() > 3 : !alnum || subtag.size() < 2 || subtag.size() > 8) {
            return false;
        }
        if (end == code.size()) return true;
        // After a trailing separator start equals the size, which substr still accepts, giving an
        // empty part for the next pass to refuse.
        start = end + 1;
    }
}

std::string setLang(Options& o, const std::string& v) {
    if (!isLanguageCode(v)) return "--lang takes a language code such as en, ru, tr, es, pt-BR or id";
    o.lang = v;
    return {};
}

// A whole number in [min, max], written in digits: "1e3" and "12.0" are not pixel or frame counts.
std::optional<std::int64_t> wholeNumberIn(const std::string& text, std::int64_t min, std::int64_t max) {
    const auto n = engine::parseWholeNumber(text);
    // Both bounds are inclusive, and text that does not parse gives the same empty result as a
    // number out of range.
    if (!n || *n < min || *n > max) return std::nullopt;
    return n;
}

std::string setSize(Options& o, const std::string& v) {
    const auto x = v.find('x');
    // A missing 'x' must be caught before the split: npos + 1 wraps to 0, so "800" would otherwise
    // be read as both width and height. For "1280x720" x is 4, giving "1280" and "720".
    const auto w = x == std::string::npos ? std::nullopt : wholeNumberIn(v.substr(0, x), 64, 16384);
    const auto h = x == std::string::npos ? std::nullopt : wholeNumberIn(v.substr(x + 1), 64, 16384);
    if (!w || !h) return "--size takes WIDTHxHEIGHT in pixels from 64 to 16384, e.g. 1280x720";
    o.width = static_cast<int>(*w);
    o.height = static_cast<int>(*h);
    return {};
}

std::string setMaxFrames(Options& o, const std::string& v) {
    // 0 is a valid limit: the frame loop compares before it runs a frame, so it stops without
    // running one.
    const auto n = wholeNumberIn(v, 0, std::numeric_limits<std::int64_t>::max());
    if (!n) return "--max-frames takes a whole number from 0 to 9223372036854775807";
    o.maxFrames = *n;
    return {};
}

// Built on the first call and kept for the rest of the run, so iterators from separate calls can
// be compared. Setters written inline here accept whatever text they get; parseOptions has already
// refused an empty one.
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
            // An empty value counts as a missing one. Otherwise the next argument is taken
            // whatever it looks like, which lets "--script -" through.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                out.error = arg + " needs a value";
                return out;
            }
            // The increment consumes the value, so the loop does not read it again as an option.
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

// The default directory is worked out at the time of the call, so the help shows the real path for
// the current environment.
std::string usageText() {
    return "usage: deepline [--headless] [--data-dir DIR] [--seed N] [--dt S] [--script FILE|-]\n"
           "                [--ads ready|none|fail] [--lang CODE] [--size WxH] [--max-frames N]\n"
           "                [--screenshot FILE] [--verbose] [--help] [--version]\n"
           "\n"
           "  --headless        run without a window, as fast as possible\n"
           "  --data-dir DIR    where the saved game and logs live (default: " + defaultDataDir().string() + ")\n"
           "  --seed N          seed of the random source (default: from the clock)\n"
           "  --dt S            fixed frame time in seconds, the clocks following the frames\n"
           "                    (headless default: 1/60; a window follows the real clock\n"
           "                    unless given)\n"
           "  --script FILE     run automation commands from FILE (- for standard input)\n"
           "  --ads MODE        advertisement stand-in: ready, none or fail\n"
           "  --lang CODE       device language, e.g. en ru tr es pt-BR id (default: system locale)\n"
           "  --size WxH        window size in pixels (default: 1280x720)\n"
           "  --max-frames N    stop after N frames\n"
           "  --screenshot FILE write a PNG of the first frame after start-up, then exit\n"
           "  --verbose         echo debug log lines to stderr\n";
}

std::filesystem::path defaultDataDir() {
    // A variable that is set but empty is treated like an unset one.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "deepline";
    const char* home = std::getenv("HOME");
    // Without a home directory the path starts at ".", relative to the working directory.
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "deepline";
}

} // namespace app
