#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The interface languages.
enum class Languages : std::int32_t { English = 0, Russian = 1, Turkish = 2, Spanish = 3, Portuguese = 4, Indonesian = 5 };

inline constexpr int kLanguageCount = 6;

std::string_view LanguageName(Languages language);
// The display name of the locale a language selects; a value outside the list selects English's.
std::string_view LocaleDisplayName(Languages language);
std::string_view LocaleCode(Languages language);
std::optional<Languages> LanguageFromCode(std::string_view code);

} // namespace game
