#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The device culture: how numbers and dates are written for the player's language.
class Culture {
public:
    // Codes: en, ru, tr, es, pt-BR, id; anything else writes as en.
    explicit Culture(std::string code = "en");

    const std::string& code() const { return code_; }
    // Whole number with thousands separators ("N0"): 1234567 -> "1,234,567" in en, "1 234 567" in ru.
    std::string formatN0(std::int64_t value) const;
    // Short calendar date of a unix time in UTC, e.g. "12/23/2026" in en, "23.12.2026" in ru.
    std::string formatShortDate(std::int64_t unixSeconds) const;
    // Short date and 24-hour time of a unix time in UTC, e.g. "12/23/2026 05:52:50" in en.
    std::string formatDateTime(std::int64_t unixSeconds) const;
    // The inverse of formatDateTime; nothing for a text that is not a valid date and time.
    std::optional<std::int64_t> parseDateTime(std::string_view text) const;

    static const Culture& current();
    static void setCurrent(const Culture& culture);

private:
    std::string code_;
    std::string groupSeparator_;
};

} // namespace engine
