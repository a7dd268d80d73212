/*
 * Turns script text into a list of checked commands. Script::parse strips comments, splits each
 * line into words, looks the first word up in the checkers table and lets that checker validate
 * the arguments, and in some cases rewrite them. Later code can therefore use the arguments
 * without testing them again: counts are right and numbers parse. The first mistake ends the parse
 * with its line number.
 */
#include "engine/automation/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <sstream>

namespace engine {

namespace {

// Far beyond any real script, and small enough for nanosecond and frame counters.
constexpr int kLongestWaitSeconds = 1000000;
constexpr double kMostFrames = 1e12;

// The blanks that split words: a line of vertical tabs or form feeds is as empty as one of spaces.
constexpr std::string_view kBlanks = " \t\r\n\v\f";

// Text made only of blanks gives an empty view.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Everything after the first word, as one argument (button names may hold spaces).
std::string restAfterWord(std::string_view text) {
    const auto space = text.find_first_of(kBlanks);
    return space == std::string_view::npos ? std::string() : std::string(trim(text.substr(space)));
}

using Checker = std::optional<std::string> (*)(ScriptCommand&, std::string_view rest);

// `from` skips leading words that are not numbers, and the message counts those too: touch asks
// for 3 numbers from 1, so it is said to take 4 arguments.
std::optional<std::string> needNumbers(const ScriptCommand& c, std::size_t count, std::size_t from = 0) {
    if (c.args.size() != from + count) {
        return c.name + " takes " + std::to_string(from + count) + " argument" + (from + count == 1 ? "" : "s");
    }
    for (std::size_t i = from; i < c.args.size(); ++i) {
        if (!parseNumber(c.args[i])) return c.name + ": \"" + c.args[i] + "\" is not a number";
    }
    return std::nullopt;
}

std::optional<std::string> checkWait(ScriptCommand& c, std::string_view) {
    if (auto error = needNumbers(c, 1)) return error;
    // needNumbers has already parsed this argument, so the optional holds a value.
    if (*parseNumber(c.args[0]) < 0) return "wait: seconds must not be negative";
    if (*parseNumber(c.args[0]) > kLongestWaitSeconds) return "wait: at most " + std::to_string(kLongestWaitSeconds) + " seconds";
    return std::nullopt;
}

std::optional<std::string> checkFrames(ScriptCommand& c, std::string_view) {
    if (auto error = needNumbers(c, 1)) return error;
    const double n = *parseNumber(c.args[0]);
    // The floor test rejects fractions such as 1.5, and the upper limit keeps the count within the
    // 64-bit counter that ScriptRunner casts it to.
    if (n < 0 || n != std::floor(n) || n > kMostFrames) return "frames: count must be a whole number from 0 to 1e12";
    return std::nullopt;
}

std::optional<std::string> checkName(ScriptCommand& c, std::string_view rest) {
    // Replaces the split words with the whole rest of the line, so "click Play Again" yields the
    // one argument "Play Again", inner spacing kept.
    c.args = {std::string(rest)};
    if (rest.empty()) return c.name + " needs a button name";
    return std::nullopt;
}

std::optional<std::string> checkTwoNumbers(ScriptCommand& c, std::string_view) { return needNumbers(c, 2); }

std::optional<std::string> checkStick(ScriptCommand& c, std::string_view) {
    if (auto error = needNumbers(c, 2)) return error;
    for (const auto& arg : c.args) {
        if (std::fabs(*parseNumber(arg)) > 1.0) return "stick: deflection must lie in [-1, 1]";
    }
    return std::nullopt;
}

std::optional<std::string> checkTouch(ScriptCommand& c, std::string_view) {
    static const std::set<std::string> phases{"down", "move", "up"};
    if (c.args.empty() || !phases.count(c.args[0])) return "touch: first argument must be down, move or up";
    if (auto error = needNumbers(c, 3, 1)) return error;
    const double id = *parseNumber(c.args[1]);
    // The limit of 1e9 lets ScriptRunner cast the ID to int without overflow.
    if (id != std::floor(id) || std::fabs(id) > 1e9) return "touch: ID must be a whole number";
    return std::nullopt;
}

std::optional<std::string> checkHold(ScriptCommand& c, std::string_view rest) {
    // Button names may hold spaces, so the split is at the last blank: "Play Again 1.5" becomes
    // the name "Play Again" and the seconds "1.5".
    const auto space = rest.find_last_of(" \t");
    if (space == std::string_view::npos) return "hold takes a button name and seconds";
    const std::string seconds(trim(rest.substr(space)));
    const std::string name(trim(rest.substr(0, space)));
    c.args = {name, seconds};
    if (!parseNumber(seconds) || *parseNumber(seconds) < 0 || *parseNumber(seconds) > kLongestWaitSeconds) {
        return "hold: \"" + seconds + "\" is not a number of seconds";
    }
    return std::nullopt;
}

std::optional<std::string> checkKey(ScriptCommand& c, std::string_view) {
    static const std::set<std::string> keys{"back", "fire", "up", "down"};
    if (c.args.size() != 1 || !keys.count(c.args[0])) return "key takes one of: back, fire, up, down";
    return std::nullopt;
}

std::optional<std::string> checkDebug(ScriptCommand& c, std::string_view) {
    // Only the presence of an action is checked here; which actions exist is for the command's
    // handler to decide when the script runs.
    if (c.args.empty()) return "debug needs an action";
    return std::nullopt;
}

std::optional<std::string> checkFile(ScriptCommand& c, std::string_view rest) {
    c.args = {std::string(rest)};
    if (rest.empty()) return c.name + " needs a file name";
    return std::nullopt;
}

std::optional<std::string> checkExpect(ScriptCommand& c, std::string_view rest) {
    static const std::set<std::string> ops{"==", "!=", "<", "<=", ">", ">=", "contains"};
    const auto words = splitWords(rest);
    if (words.size() < 3) return "expect takes a JSON pointer, an operator and a value";
    // Checks just the leading slash. Bad escapes inside the pointer come to light when
    // ScriptRunner builds it.
    if (!words[0].empty() && words[0][0] != '/') return "expect: \"" + words[0] + "\" is not a JSON pointer";
    if (!ops.count(words[1])) return "expect: unknown operator \"" + words[1] + "\"";
    // The value is the rest of the line after the operator, spaces and all.
    std::string_view value = trim(rest);
    // The search starts after the pointer, which may itself contain the operator: in "/hud/a<b <
    // 5" it skips the first 8 characters, finds the second "<" and leaves "5".
    value = trim(value.substr(value.find(words[1], words[0].size()) + words[1].size()));
    c.args = {words[0], words[1], std::string(value)};
    return std::nullopt;
}

std::optional<std::string> checkQuit(ScriptCommand& c, std::string_view) {
    if (!c.args.empty()) return "quit takes no arguments";
    return std::nullopt;
}

// A command needs an entry here to get past parse and a branch in ScriptRunner::execute to do
// anything.
const std::vector<std::pair<std::string_view, Checker>>& checkers() {
    static const std::vector<std::pair<std::string_view, Checker>> table{
        {"wait", checkWait},       {"frames", checkFrames}, {"click", checkName},   {"tap", checkTwoNumbers},
        {"touch", checkTouch},     {"stick", checkStick},   {"look", checkTwoNumbers}, {"hold", checkHold},
        {"key", checkKey},         {"debug", checkDebug},   {"dump", checkFile},    {"screenshot", checkFile},
        {"expect", checkExpect},   {"quit", checkQuit},
    };
    return table;
}

} // namespace

std::optional<double> parseNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    // from_chars ignores the locale and accepts neither leading blanks nor a plus sign. The ptr
    // test rejects trailing text, as in "1.5s".
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Coordinates and amounts end up in floats: a number beyond them is no number here.
    if (ec != std::errc() || ptr != end || !(std::fabs(value) <= std::numeric_limits<float>::max())) return std::nullopt;
    return value;
}

// A minus sign is accepted; a value that overflows 64 bits sets ec and gives nothing.
std::optional<std::int64_t> parseWholeNumber(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// `error` is written only on failure and never cleared, so the caller should pass it in empty. On
// failure the returned script has no commands, even if earlier lines were good.
Script Script::parse(std::string_view text, std::optional<ScriptParseError>& error) {
    Script script;
    int lineNumber = 0;
    std::istringstream in{std::string(text)};
    for (std::string raw; std::getline(in, raw);) {
        // Blank and comment lines count too, so the number matches the line in the text.
        ++lineNumber;
        std::string_view line = raw;
        // The cut comes before any splitting and knows no quotes, so a button name or expected
        // value cannot contain '#'.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = trim(line);
        if (line.empty()) continue;
        auto words = splitWords(line);
        // The line is not empty after trimming, so there is a first word.
        ScriptCommand command{lineNumber, words[0], {words.begin() + 1, words.end()}};
        const auto& table = checkers();
        const auto it = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == command.name; });
        if (it == table.end()) {
            error = ScriptParseError{lineNumber, "unknown command \"" + command.name + "\""};
            return {};
        }
        // The checker gets the command by reference and may rewrite its args, so it has to run
        // before the command is stored.
        if (auto problem = it->second(command, restAfterWord(line))) {
            error = ScriptParseError{lineNumber, *problem};
            return {};
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

} // namespace engine
