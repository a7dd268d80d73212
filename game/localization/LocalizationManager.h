#pragma once

#include "engine/core/Event.h"
#include "engine/core/SingletonComponent.h"
#include "engine/localization/StringTable.h"
#include "engine/localization/StringTableService.h"
#include "game/localization/Languages.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace game {

// Chooses the interface language, loads its string table and answers key lookups. The
// choice lives in memory only: every start chooses again from the device language.
class LocalizationManager final : public engine::SingletonComponent<LocalizationManager> {
public:
    // Set once a table load has finished; stays set. It is also set, with no table, when
    // not even the English table loads, so the game still starts (texts read empty).
    bool isLocalizerLoaded = false;
    std::shared_ptr<const engine::StringTable> stringTable;
    std::string localizationTableName = "Localization Table";

    // The string tables are loaded. Class-wide: one localization service.
    static inline engine::Event<> onLoadedLocalizator;
    static inline Languages activeLanguage = Languages::English;
    // Folder of the string tables; set by the game before the first scene is built.
    static inline std::filesystem::path tablesFolder;

    void awake() override;

    // The table's text for `key` (any case), or the empty text when no table is loaded or
    // the key is missing.
    std::string GetLocalizedValue(std::string_view key) const;
    // A routine for the caller to run on its own object: selects the language and loads
    // its table. A load that finishes after a newer request is dropped.
    engine::Routine SetLocale(Languages language);
    // Reloads the table of the selected locale.
    engine::Routine InitializeLocalizer();
    void SetVariable(std::string varName, std::string value);

    engine::StringTableService* service() const { return service_.get(); }

private:
    engine::Routine LoadSelectedTable(std::uint64_t request);
    // A load failed: the first one falls back to English, then to no table at all.
    engine::Routine OnLoadFailed(std::uint64_t request, std::string error);
    void Loaded(std::shared_ptr<const engine::StringTable> table);
    bool IsCurrent(std::uint64_t request) const { return request == latestRequest_; }

    std::unique_ptr<engine::StringTableService> service_;
    std::uint64_t latestRequest_ = 0;
};

} // namespace game
