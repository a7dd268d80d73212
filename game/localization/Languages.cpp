/*
 * Answers name, locale and code queries from one constant table. A language's enum value is its
 * row index, so rows and enum must keep the same order.
 */
#include "game/localization/Languages.h"

#include <array>

namespace game {

namespace {
struct LanguageEntry {
    std::string_view name;
    std::string_view displayName;
    std::string_view code;
};

constexpr std::array<LanguageEntry, kLanguageCount> kLanguages{{
    {"English", "English (en)", "en"},
    {"Russian", "Russian (ru)", "ru"},
    {"Turkish", "Turkish (tr)", "tr"},
    {"Spanish", "Spanish (es)", "es"},
    {"Portuguese", "Portuguese (Brazil) (pt-BR)", "pt-BR"},
    {"Indonesian", "Indonesian (id)", "id"},
}};

const LanguageEntry& EntryOf(Languages language) {
    // The cast turns a negative value into a huge index, so one comparison catches both ends.
    const auto index = static_cast<std::size_t>(language);
    return index < kLanguages.size() ? kLanguages[index] : kLanguages[0];
}
} // namespace

std::string_view LanguageName(Languages language) { return EntryOf(language).name; }
std::string_view LocaleDisplayName(Languages language) { return EntryOf(language).displayName; }
std::string_view LocaleCode(Languages language) { return EntryOf(language).code; }

std::optional<Languages> LanguageFromCode(std::string_view code) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        // The match is exact, case included: "pt-BR" is found, while "pt" gives no value.
        if (kLanguages[i].code == code) return static_cast<Languages>(i);
    }
    return std::nullopt;
}

} // namespace game
