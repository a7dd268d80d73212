/*
 * Writes and reads numbers and UTC dates in layouts picked by comparing the language code.
 * parseDateTime repeats the separator and day-month choices of formatShortDate, so a change to one
 * must be made in the other. The current culture is a single shared object that setCurrent
 * overwrites in place, so references from current() see the new one.
 */
#include "engine/core/Culture.h"

#include <chrono>
#include <cstdio>

namespace engine {

namespace {
// Built on first use, so static initialisers elsewhere can already ask for it.
Culture& currentCulture() {
    static Culture culture;
    return culture;
}

// Returns a string, not a char, since the no-break space takes two bytes in UTF-8.
std::string separatorFor(std::string_view code) {
    if (code == "ru") return "\u00A0";
    if (code == "tr" || code == "es" || code == "pt-BR" || code == "id") return ".";
    return ",";
}
} // namespace

// Relies on code_ being declared before groupSeparator_, as members initialise in declaration
// order.
Culture::Culture(std::string code) : code_(std::move(code)), groupSeparator_(separatorFor(code_)) {}

std::string Culture::formatN0(std::int64_t value) const {
    const bool negative = value < 0;
    // Work in unsigned so the most negative value does not overflow.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out = negative ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Separates where the digits left are a multiple of three: 1234567 gets one before index 1
        // and index 4.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += groupSeparator_;
        out += digits[i];
    }
    return out;
}

std::string Culture::formatShortDate(std::int64_t unixSeconds) const {
    using namespace std::chrono;
    // floor rounds towards the past, so -1 falls on 31 December 1969.
    const year_month_day date{floor<days>(sys_seconds{std::chrono::seconds{unixSeconds}})};
    const int y = static_cast<int>(date.year());
    const unsigned m = static_cast<unsigned>(date.month());
    const unsigned d = static_cast<unsigned>(date.day());
    char buffer[32];
    if (code_ == "ru" || code_ == "tr") {
        std::snprintf(buffer, sizeof buffer, "%02u.%02u.%04d", d, m, y);
    } else if (code_ == "en") {
        std::snprintf(buffer, sizeof buffer, "%u/%u/%04d", m, d, y);
    } else {
        std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04d", d, m, y);
    }
    return buffer;
}

std::string Culture::formatDateTime(std::int64_t unixSeconds) const {
    // The second modulo lifts negative remainders: -1 gives 86399, or 23:59:59.
    const std::int64_t secondOfDay = ((unixSeconds % 86400) + 86400) % 86400;
    char time[16];
    std::snprintf(time, sizeof time, " %02d:%02d:%02d", static_cast<int>(secondOfDay / 3600),
                  static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60));
    return formatShortDate(unixSeconds) + time;
}

std::optional<std::int64_t> Culture::parseDateTime(std::string_view text) const {
    using namespace std::chrono;
    const std::string copy(text);
    const char separator = (code_ == "ru" || code_ == "tr") ? '.' : '/';
    const bool monthFirst = code_ == "en";
    unsigned first = 0, second = 0;
    int y = 0, h = 0, mi = 0, s = 0, consumed = 0;
    const std::string pattern = std::string("%u") + separator + "%u" + separator + "%d %d:%d:%d%n";
    if (std::sscanf(copy.c_str(), pattern.c_str(), &first, &second, &y, &h, &mi, &s, &consumed) != 6) return std::nullopt;
    // sscanf leaves %n out of its count of six; comparing the position it stored rejects trailing
    // text.
    if (static_cast<std::size_t>(consumed) != copy.size()) return std::nullopt;
    const year_month_day date{year{y}, month{monthFirst ? first : second}, day{monthFirst ? second : first}};
    // ok() also refuses days the month lacks, such as 30 February.
    if (!date.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    const auto at = sys_days{date} + hours{h} + minutes{mi} + std::chrono::seconds{s};
    return duration_cast<std::chrono::seconds>(at.time_since_epoch()).count();
}

const Culture& Culture::current() { return currentCulture(); }
void Culture::setCurrent(const Culture& culture) { currentCulture() = culture; }

} // namespace engine
