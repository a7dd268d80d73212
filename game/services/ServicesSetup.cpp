#include "game/services/ServicesSetup.h"

#include "engine/core/Object.h"
#include "engine/automation/Automation.h"
#include "engine/platform/ContentFolder.h"
#include "engine/store/RecordTable.h"
#include "game/localization/LocalizationManager.h"
#include "game/progress/DebugActions.h"
#include "game/services/AnalyticsSdk.h"
#include "game/services/AndroidSDK.h"
#include "game/services/FAnalytics.h"
#include "game/services/LaunchOptions.h"
#include "game/services/PlatformSDKs.h"
#include "game/services/SystemLanguage.h"

#include <charconv>

namespace game {

namespace {
using Json = nlohmann::ordered_json;

std::optional<std::int64_t> ParseWholeNumber(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A debug action that adds its one argument through `add` on the player's record.
DebugActions::Action AddToRecord(void (PlayerInfo::*add)(std::int64_t)) {
    return [add](const std::vector<std::string>& args) -> std::optional<std::string> {
        const auto amount = args.size() == 1 ? ParseWholeNumber(args[0]) : std::nullopt;
        if (!amount) return "takes one whole number";
        PlatformSDKs* platform = PlatformSDKs::Instance();
        if (!platform || !platform->PlayerInfo) return "the player record is not loaded yet";
        (platform->PlayerInfo.get()->*add)(*amount);
        return std::nullopt;
    };
}

Json RecordState() {
    const PlatformSDKs* platform = PlatformSDKs::Instance();
    return platform && platform->PlayerInfo ? engine::toJson(platform->PlayerInfo->PlayerInfoSave) : Json();
}

Json PlatformState() {
    const PlatformSDKs* platform = PlatformSDKs::Instance();
    if (!platform) return Json();
    Json out;
    out["deviceType"] = DeviceTypeName(platform->DeviceType);
    out["isPlayerDataRecieved"] = platform->isPlayerDataRecieved;
    out["recordWasCorrupt"] = platform->recordWasCorrupt;
    if (platform->PlayerInfo) out["userLevel"] = platform->PlayerInfo->UserLevel();
    return out;
}

Json LocalizationState() {
    const LocalizationManager* localization = LocalizationManager::Instance();
    if (!localization) return Json();
    Json out;
    out["activeLanguage"] = LanguageName(LocalizationManager::activeLanguage);
    out["loaded"] = localization->isLocalizerLoaded;
    out["locale"] = localization->stringTable ? Json(localization->stringTable->localeCode()) : Json();
    return out;
}

Json AnalyticsState() {
    Json out;
    if (const FAnalytics* analytics = FAnalytics::Instance()) {
        out["initialized"] = analytics->isAnalyticInitialized;
        out["queued"] = analytics->events_stack.size();
    }
    Json events = Json::array();
    for (const AnalyticsSentEvent& event : AnalyticsSdk::shared().recent()) events.push_back(AnalyticsSdk::toJson(event));
    out["events"] = std::move(events);
    return out;
}

std::optional<std::string> SwitchLanguage(const std::vector<std::string>& args) {
    const auto language = args.size() == 1 ? LanguageFromCode(args[0]) : std::nullopt;
    if (!language) return "takes one of en, ru, tr, es, pt-BR, id";
    LocalizationManager* localization = LocalizationManager::Instance();
    if (!localization) return "there is no localization manager";
    localization->startRoutine(localization->SetLocale(*language));
    return std::nullopt;
}
} // namespace

void ConfigureServices(const LaunchOptions& options) {
    AndroidSDK::systemLanguage = DeviceLanguage(options.language);
    LocalizationManager::tablesFolder = engine::contentFolder() / "localization";
    AnalyticsSdk::shared().open(options.dataDir.empty() ? std::filesystem::path() : options.dataDir / "analytics.jsonl");
}

void AddServicesState(engine::Automation& automation) {
    automation.addState("record", RecordState);
    automation.addState("platform", PlatformState);
    automation.addState("localization", LocalizationState);
    automation.addState("analytics", AnalyticsState);
}

void AddServicesDebugActions(DebugActions& actions) {
    actions.Add("gold", "N", AddToRecord(&PlayerInfo::AddGold));
    actions.Add("gems", "N", AddToRecord(&PlayerInfo::AddGems));
    actions.Add("xp", "N", AddToRecord(&PlayerInfo::AddExperience));
    actions.Add("lang", "CODE", SwitchLanguage);
}

} // namespace game
