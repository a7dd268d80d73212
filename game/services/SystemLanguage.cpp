#include "game/services/SystemLanguage.h"

#include <cstdlib>

namespace game {

namespace {
// "pt_BR.UTF-8" -> "pt": the primary language subtag, lower-cased (ASCII only, so a
// Turkish process locale cannot change how the code itself reads).
std::string PrimarySubtag(std::string_view locale) {
    std::string out;
    for (const char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}
} // namespace

std::string DeviceLanguage(std::string_view commandLine) {
    if (!commandLine.empty()) return std::string(commandLine);
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

Languages InterfaceLanguageFor(std::string_view deviceLanguage) {
    const std::string code = PrimarySubtag(deviceLanguage);
    if (code == "be" || code == "ru" || code == "uk") return Languages::Russian;
    if (code == "id" || code == "in") return Languages::Indonesian; // "in" is Indonesian's older code
    if (code == "pt") return Languages::Portuguese;
    if (code == "es") return Languages::Spanish;
    if (code == "tr") return Languages::Turkish;
    return Languages::English;
}

} // namespace game
