#include "engine/core/Culture.h"

#include <chrono>
#include <cstdio>

namespace engine {

namespace {
Culture& currentCulture() {
    static Culture culture;
    return culture;
}

std::string separatorFor(std::string_view code) {
    if (code == "ru") return "\u00A0";
    if (code == "tr" || code == "es" || code == "pt-BR" || code == "id") return ".";
    return ",";
}
} // namespace

Culture::Culture(std::string code) : code_(std::move(code)), groupSeparator_(separatorFor(code_)) {}

std::string Culture::formatN0(std::int64_t value) const {
    const bool negative = value < 0;
    // Work in unsigned so the most negative value does not overflow.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out = negative ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += groupSeparator_;
        out += digits[i];
    }
    return out;
}

std::string Culture::formatShortDate(std::int64_t unixSeconds) const {
    using namespace std::chrono;
    const year_month_day date{floor<days>(sys_seconds{seconds{unixSeconds}})};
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

const Culture& Culture::current() { return currentCulture(); }
void Culture::setCurrent(const Culture& culture) { currentCulture() = culture; }

} // namespace engine
