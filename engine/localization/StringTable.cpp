/*
 * Builds a table of texts and looks them up; the constructor and find fold keys the same way, so
 * stored and requested keys meet in one form.
 */
#include "engine/localization/StringTable.h"

namespace engine {

StringTable::StringTable(std::string name, std::string localeCode, Entries entries)
    : name_(std::move(name)), localeCode_(std::move(localeCode)) {
    entries_.reserve(entries.size());
    // If two keys differ only in case, the first one visited stays.
    for (auto& [key, text] : entries) entries_.emplace(lowerAscii(key), std::move(text));
}

const std::string* StringTable::find(std::string_view key) const {
    const auto found = entries_.find(lowerAscii(key));
    return found == entries_.end() ? nullptr : &found->second;
}

std::string StringTable::lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

} // namespace engine
