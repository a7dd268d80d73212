/*
 * Prints log lines to stderr and keeps the newest ones in memory, where recent copies them out.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
// A function-local static is built on first use, so logging during static initialization finds it
// ready.
std::deque<LogLine>& ring() {
    static std::deque<LogLine> lines;
    return lines;
}
bool echoDebug = false;
} // namespace

const char* Log::levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view text) {
    if (level != LogLevel::Debug || echoDebug) {
        // The precision bounds the read, since a string_view need not end in a null.
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
    }
    auto& lines = ring();
    lines.push_back({level, std::string(text)});
    // With 256 lines kept, the 257th drops the oldest.
    if (lines.size() > kRingSize) lines.pop_front();
}

std::vector<LogLine> Log::recent() { return {ring().begin(), ring().end()}; }
void Log::clear() { ring().clear(); }
void Log::setEchoDebug(bool echo) { echoDebug = echo; }

} // namespace engine
