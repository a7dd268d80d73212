#pragma once

#include "game/localization/Languages.h"

#include <string>
#include <string_view>

namespace game {

// The language the device asks for, as a locale text ("uk_UA.UTF-8", "pt-BR", "de"): the
// one given on the command line, else the process locale (LC_ALL, LC_MESSAGES, LANG).
std::string DeviceLanguage(std::string_view commandLine);

// The interface language for a device language: Belarusian, Russian and Ukrainian show
// Russian, any Portuguese shows Brazilian Portuguese, anything unlisted English.
Languages InterfaceLanguageFor(std::string_view deviceLanguage);

} // namespace game
