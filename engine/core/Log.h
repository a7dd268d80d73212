#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Diagnostic log: every line goes to stderr and into a ring buffer that the
// automation dump shows, so scripted runs can check what the game reported.
class Log {
public:
    static constexpr std::size_t kRingSize = 256;

    static void write(LogLevel level, std::string_view text);
    static void debug(std::string_view text) { write(LogLevel::Debug, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }


    static std::vector<LogLine> recent();
    static void clear();
    // Debug lines are kept in the ring but not echoed unless asked for (--verbose).
    static void setEchoDebug(bool echo);

    static const char* levelName(LogLevel level);
};

} // namespace engine
