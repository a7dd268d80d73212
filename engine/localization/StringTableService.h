#pragma once

#include "engine/localization/LocalizationTask.h"
#include "engine/localization/StringTable.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Locale {
    std::string code;        // "pt-BR"
    std::string displayName; // "Portuguese (Brazil) (pt-BR)"
};

// String tables kept as files in one folder: "locales.json" lists the available locales
// ({"locales": [{"code": ..., "name": ...}]}) and "<code>.json" holds a locale's table
// ({"table": NAME, "entries": {KEY: TEXT}}). Initialisation and table loads are
// asynchronous tasks. Texts may refer to the "global" variables group as {name}.
class StringTableService {
public:
    explicit StringTableService(std::filesystem::path folder);

    // The same task on every call; the locales are known once it has succeeded.
    std::shared_ptr<LocalizationTask> initialize();
    bool initialized() const { return initialized_; }
    const std::vector<Locale>& availableLocales() const { return locales_; }

    // False (and the selection unchanged) when no available locale has that display name.
    bool selectLocale(std::string_view displayName);
    const std::optional<Locale>& selectedLocale() const { return selected_; }

    // Loads the named table of the locale selected now.
    std::shared_ptr<LocalizationTask> loadTable(std::string tableName);

    void setGlobalVariable(std::string name, std::string value);
    // The text with every {name} of a known global variable replaced by its value.
    std::string resolve(std::string_view text) const;

    const std::filesystem::path& folder() const { return folder_; }

private:
    void readLocales(LocalizationTask& task);
    static void readTable(const std::filesystem::path& file, const std::string& tableName, const Locale& locale,
                          LocalizationTask& task);

    std::filesystem::path folder_;
    std::shared_ptr<LocalizationTask> initialization_;
    bool initialized_ = false;
    std::vector<Locale> locales_;
    std::optional<Locale> selected_;
    std::map<std::string, std::string, std::less<>> globals_;
};

} // namespace engine
