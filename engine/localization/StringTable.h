#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// One named table of texts for one locale. Keys are kept lower-cased and looked up
// lower-cased, so "CLOSE" and "close" find the same text.
class StringTable {
public:
    using Entries = std::unordered_map<std::string, std::string>;

    StringTable(std::string name, std::string localeCode, Entries entries);

    const std::string& name() const { return name_; }
    const std::string& localeCode() const { return localeCode_; }
    std::size_t size() const { return entries_.size(); }
    const Entries& entries() const { return entries_; }
    // Null when the table has no such key.
    const std::string* find(std::string_view key) const;

    // Lower-cases A-Z only: the same on every device, whatever its culture (a Turkish
    // locale's dotless i must not change which key "I" matches).
    static std::string lowerAscii(std::string_view text);

private:
    std::string name_;
    std::string localeCode_;
    Entries entries_;
};

} // namespace engine
