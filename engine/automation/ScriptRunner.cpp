/*
 * Drives the game from a parsed script, between frames. Each beforeFrame call first ends one-frame
 * input, then checks the current wait, sends a due hold release, and runs commands until one of
 * them needs frames to pass or stops the script. Waits are kept as members: a count of frames, or
 * a game-time deadline with an unscaled fallback. Input commands act on the engine directly, while
 * click, stick, look, hold and debug go through the handlers registered with Automation.
 */
#include "engine/automation/ScriptRunner.h"

#include "engine/core/Engine.h"
#include "engine/automation/Automation.h"
#include "engine/platform/Platform.h"
#include "engine/store/JsonValue.h"

#include <fstream>
#include <iostream>
#include <map>

namespace engine {

namespace {

using json = nlohmann::ordered_json;

constexpr int kTapTouchId = 1000; // clear of the ids scripts give their own touches

// Text that is not valid JSON is taken as a string, so Menu needs no quotes. A bare 3 is a number,
// while "3" in quotes is a string.
json parseExpected(const std::string& text) {
    json value = json::parse(text, nullptr, false);
    return value.is_discarded() ? json(text) : value;
}

// The ordering operators need two numbers or two strings; a mixed pair is false whatever the
// operator. Strings are ordered byte by byte, so "10" < "9" holds.
bool compare(const json& actual, const std::string& op, const json& expected) {
    if (op == "==") return actual == expected;
    if (op == "!=") return actual != expected;
    if (op == "contains") {
        if (actual.is_string() && expected.is_string()) {
            return actual.get<std::string>().find(expected.get<std::string>()) != std::string::npos;
        }
        if (actual.is_array()) {
            for (const auto& item : actual) {
                if (item == expected) return true;
            }
        }
        // For an object, contains asks about a key, not a value.
        if (actual.is_object() && expected.is_string()) return actual.contains(expected.get<std::string>());
        return false;
    }
    const bool numbers = actual.is_number() && expected.is_number();
    const bool strings = actual.is_string() && expected.is_string();
    if (!numbers && !strings) return false;
    if (numbers) {
        const double a = actual.get<double>();
        const double e = expected.get<double>();
        if (op == "<") return a < e;
        if (op == "<=") return a <= e;
        if (op == ">") return a > e;
        // The final return stands for ">=", as checkExpect lets no other operator through.
        return a >= e;
    }
    const auto a = actual.get<std::string>();
    const auto e = expected.get<std::string>();
    if (op == "<") return a < e;
    if (op == "<=") return a <= e;
    if (op == ">") return a > e;
    return a >= e;
}

std::string joined(const ScriptCommand& command) {
    std::string text = command.name;
    for (const auto& arg : command.args) text += " " + arg;
    return text;
}

} // namespace

ScriptRunner::ScriptRunner(Script script, Engine& engine, Automation& automation, Platform& platform, std::ostream& out)
    : script_(std::move(script)), engine_(engine), automation_(automation), platform_(platform), out_(out) {}

ScriptRunner::Status ScriptRunner::beforeFrame() {
    // Comes before the finished test, so a tap or key pressed by the last command is still let go.
    releaseMomentaryInput();
    if (finished_) return Status::Finished;
    if (!waitOver()) return Status::RunFrame;
    if (holdRelease_) {
        // exchange empties the member first, so the release is sent only once.
        const ScriptCommand release = *std::exchange(holdRelease_, std::nullopt);
        if (runGameCommand(release, {release.args[0], "release"}) == Step::Stop) return Status::Finished;
    }
    while (next_ < script_.commands.size()) {
        // next_ moves on before the command runs, so after a wait the script resumes with the
        // following command.
        const Step step = execute(script_.commands[next_++]);
        if (step == Step::Stop) {
            finished_ = true;
            return Status::Finished;
        }
        if (step == Step::Wait) return Status::RunFrame;
    }
    finished_ = true;
    return Status::Finished;
}

// A frame count has to run out before the game-time deadline is looked at; a negative deadline
// means there is none.
bool ScriptRunner::waitOver() const {
    if (framesLeft_ > 0) return false;
    if (waitGameUntil_ < 0) return true;
    const Clock& clock = engine_.clock();
    if (clock.gameNanos() >= waitGameUntil_) return true;
    // A stopped game clock would hold the script for ever; fall back to unscaled time then.
    const bool clockStill = clock.stopped() || clock.timeScale() == 0.0;
    // Unscaled time is measured from the start of the wait. If "wait 2" begins and the game clock
    // stops half a second later, the script goes on once 2 unscaled seconds have passed in all.
    return clockStill && clock.unscaledNanos() - waitUnscaledFrom_ >= waitNanos_;
}

void ScriptRunner::releaseMomentaryInput() {
    // Counts once per call: "frames 3" runs a frame at 3, 2 and 1, and the script continues when
    // the count reaches 0.
    if (framesLeft_ > 0) --framesLeft_;
    Input& input = engine_.input();
    if (tapTouchId_) {
        for (const auto& touch : input.touches()) {
            // Lifts the touch where it was last seen, not at the position the script gave.
            if (touch.id == *tapTouchId_) input.touchUp(touch.id, touch.position);
        }
        tapTouchId_.reset();
    }
    if (pressedKey_) {
        input.setKey(static_cast<Key>(*pressedKey_), false);
        pressedKey_.reset();
    }
}

// The exit code is 1 when an expectation does not hold and 2 for the other failures.
ScriptRunner::Step ScriptRunner::fail(const ScriptCommand& command, int code, const std::string& message) {
    std::cerr << "script:" << command.line << ": " << message << '\n';
    exitCode_ = code;
    return Step::Stop;
}

ScriptRunner::Step ScriptRunner::runGameCommand(const ScriptCommand& command, const std::vector<std::string>& args) {
    const Automation::CommandHandler* handler = automation_.command(command.name);
    // With no handler registered, the message depends on the command. args[0] exists for click,
    // hold and debug because their checkers demand it.
    if (!handler) {
        if (command.name == "click" || command.name == "hold") {
            return fail(command, 2, command.name + ": no visible interactable button named \"" + command.args[0] + "\"");
        }
        if (command.name == "debug") return fail(command, 2, "debug: unknown action \"" + command.args[0] + "\"");
        return fail(command, 2, command.name + ": there are no on-screen controls to drive");
    }
    // The hooks must run before the handler, while the world is still as the last frame left it.
    automation_.runBeforeCommand();
    if (auto error = (*handler)(args)) return fail(command, 2, *error);
    return Step::Next;
}

ScriptRunner::Step ScriptRunner::execute(const ScriptCommand& command) {
    const std::string& name = command.name;
    const glm::vec2 screen = platform_.screenSize();
    const auto toPixels = [&](const std::string& x, const std::string& y) {
        // Script coordinates are in reference units, so an x of half kReferenceWidth lands at half
        // the screen's width on any screen size.
        return glm::vec2(*parseNumber(x) / kReferenceWidth * screen.x, *parseNumber(y) / kReferenceHeight * screen.y);
    };

    if (name == "wait") {
        // Both clocks are noted now, so waitOver can fall back to unscaled time if the game clock
        // stands still.
        waitNanos_ = Clock::toNanos(*parseNumber(command.args[0]));
        waitGameUntil_ = engine_.clock().gameNanos() + waitNanos_;
        waitUnscaledFrom_ = engine_.clock().unscaledNanos();
        return waitNanos_ > 0 ? Step::Wait : Step::Next;
    }
    // Marks that no game-time wait is active, so frames, tap and key wait on framesLeft_ alone.
    // hold sets its own deadline further down.
    waitGameUntil_ = -1;
    if (name == "frames") {
        framesLeft_ = static_cast<std::int64_t>(*parseNumber(command.args[0]));
        return framesLeft_ > 0 ? Step::Wait : Step::Next;
    }
    if (name == "tap") {
        tapTouchId_ = kTapTouchId;
        engine_.input().touchDown(kTapTouchId, toPixels(command.args[0], command.args[1]));
        // One frame sees the touch down; releaseMomentaryInput lifts it on the next call.
        framesLeft_ = 1;
        return Step::Wait;
    }
    if (name == "touch") {
        const int id = static_cast<int>(*parseNumber(command.args[1]));
        const glm::vec2 at = toPixels(command.args[2], command.args[3]);
        const std::string& phase = command.args[0];
        if (phase == "down") engine_.input().touchDown(id, at);
        if (phase == "move") engine_.input().touchMove(id, at);
        if (phase == "up") engine_.input().touchUp(id, at);
        return Step::Next;
    }
    if (name == "key") {
        static const std::map<std::string, Key> keys{{"back", Key::Back}, {"fire", Key::Fire}, {"up", Key::Up}, {"down", Key::Down}};
        // at() throws for an unknown name, so this map must cover every key that checkKey accepts.
        const Key key = keys.at(command.args[0]);
        engine_.input().setKey(key, true);
        pressedKey_ = static_cast<int>(key);
        framesLeft_ = 1;
        return Step::Wait;
    }
    if (name == "hold") {
        // If the press fails, no release is scheduled.
        if (runGameCommand(command, {command.args[0], "press"}) == Step::Stop) return Step::Stop;
        holdRelease_ = command;
        waitNanos_ = Clock::toNanos(*parseNumber(command.args[1]));
        waitGameUntil_ = engine_.clock().gameNanos() + waitNanos_;
        waitUnscaledFrom_ = engine_.clock().unscaledNanos();
        // Waits even for 0 seconds, so the button is held for at least one frame before
        // beforeFrame sends "release".
        return Step::Wait;
    }
    if (name == "click" || name == "stick" || name == "look" || name == "debug") return runGameCommand(command, command.args);
    if (name == "dump") return dump(command);
    if (name == "expect") return expect(command);
    if (name == "screenshot") {
        if (!platform_.screenshot(command.args[0])) {
            return fail(command, 2, platform_.headless() ? "screenshot: nothing is drawn in a headless run"
                                                         : "screenshot: could not write \"" + command.args[0] + "\"");
        }
        return Step::Next;
    }
    if (name == "quit") {
        engine_.quit(0);
        return Step::Stop;
    }
    return fail(command, 2, "unknown command \"" + name + "\"");
}

ScriptRunner::Step ScriptRunner::dump(const ScriptCommand& command) {
    const std::string text = JsonValue::dump(automation_.state(), 2);
    const std::string& file = command.args[0];
    // A dash sends the state to the output stream, flushed at once so that a reader sees it while
    // the game runs on.
    if (file == "-") {
        out_ << text << '\n';
        out_.flush();
        return Step::Next;
    }
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << text << '\n';
    if (!stream.good()) return fail(command, 2, "dump: could not write \"" + file + "\"");
    return Step::Next;
}

ScriptRunner::Step ScriptRunner::expect(const ScriptCommand& command) {
    const std::string& pointerText = command.args[0];
    const std::string& op = command.args[1];
    const json expected = parseExpected(command.args[2]);
    const json state = automation_.state();
    json::json_pointer pointer;
    try {
        // The parser checked only the leading slash; a bad escape such as "/a~2b" throws here.
        pointer = json::json_pointer(pointerText);
    } catch (const json::exception&) {
        return fail(command, 2, "expect: \"" + pointerText + "\" is not a JSON pointer");
    }
    const bool present = state.contains(pointer);
    const json actual = present ? state.at(pointer) : json();
    // An absent member fails whatever the operator, so "!=" does not pass just because the pointer
    // leads nowhere.
    if (present && compare(actual, op, expected)) return Step::Next;
    return fail(command, 1,
                "expect failed: " + joined(command) + "\n  pointer:  " + pointerText + "\n  expected: " + op + " " +
                    JsonValue::dump(expected) + "\n  actual:   " + (present ? JsonValue::dump(actual) : std::string("(absent)")));
}

} // namespace engine
