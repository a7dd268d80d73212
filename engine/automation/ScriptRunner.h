#pragma once

#include "engine/automation/Script.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace engine {

class Automation;
class Engine;
class Platform;

// Plays a parsed script against the running game, one command at a time between frames.
class ScriptRunner {
public:
    enum class Status { RunFrame, Finished };

    ScriptRunner(Script script, Engine& engine, Automation& automation, Platform& platform, std::ostream& out);

    // Carries out commands until one needs frames to pass (RunFrame) or the script is over.
    Status beforeFrame();
    // 0 when the script ended or quit; 1 after a failed expect; 2 after a bad command.
    int exitCode() const { return exitCode_; }

    // Canvas reference units (1920x1080, origin bottom-left) to window pixels.
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

private:
    enum class Step { Next, Wait, Stop };

    Step execute(const ScriptCommand& command);
    Step fail(const ScriptCommand& command, int code, const std::string& message);
    Step runGameCommand(const ScriptCommand& command, const std::vector<std::string>& args);
    Step expect(const ScriptCommand& command);
    Step dump(const ScriptCommand& command);
    void releaseMomentaryInput();
    bool waitOver() const;

    Script script_;
    Engine& engine_;
    Automation& automation_;
    Platform& platform_;
    std::ostream& out_;
    std::size_t next_ = 0;
    int exitCode_ = 0;
    bool finished_ = false;

    // The command being waited on, if any.
    std::int64_t waitGameUntil_ = -1;
    std::int64_t waitUnscaledFrom_ = 0;
    std::int64_t waitNanos_ = 0;
    std::int64_t framesLeft_ = 0;
    std::optional<ScriptCommand> holdRelease_;

    // Taps and keys last one frame.
    std::optional<int> tapTouchId_;
    std::optional<int> pressedKey_;
};

} // namespace engine
