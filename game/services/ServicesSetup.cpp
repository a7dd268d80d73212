/*
 * Joins the services to the program's start, its automation state and its debug commands. Start
 * options are written into class-wide settings, which need no service object yet. The state
 * functions read whatever services exist at the moment of the call and give null or fewer members
 * when one is absent. Debug actions return no value on success and a message for the user when
 * they cannot act.
 */
#include "game/services/ServicesSetup.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/automation/Automation.h"
#include "engine/automation/Script.h"
#include "engine/platform/ContentFolder.h"
#include "engine/store/JsonValue.h"
#include "engine/store/RecordTable.h"
#include "game/localization/LocalizationManager.h"
#include "game/progress/DebugActions.h"
#include "game/progress/Saturating.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsSdk.h"
#include "game/services/AnalyticsSdk.h"
#include "game/services/AndroidSDK.h"
#include "game/services/FAnalytics.h"
#include "game/services/LaunchOptions.h"
#include "game/services/PlatformSDKs.h"
#include "game/services/SystemLanguage.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
using Json = nlohmann::ordered_json;

// A debug action that adds its one argument to an amount of the player's record; the sum
// stays within what play can reach, from 0 to the 32-bit limit.
DebugActions::Action AddToRecord(std::int32_t (PlayerInfo::*get)() const, void (PlayerInfo::*set)(std::int32_t)) {
    // The two member pointers choose the amount, so one body serves gold, gems and experience.
    // With 50 held, adding -80 makes -30, which the lower bound stores as 0.
    return [get, set](const std::vector<std::string>& args) -> std::optional<std::string> {
        const auto amount = args.size() == 1 ? engine::parseWholeNumber(args[0]) : std::nullopt;
        if (!amount) return "takes one whole number";
        PlatformSDKs* platform = PlatformSDKs::Instance();
        // Both the service and its record are tested, because the facade can exist before a record
        // has been read.
        if (!platform || !platform->PlayerInfo) return "the player record is not loaded yet";
        PlayerInfo& info = *platform->PlayerInfo;
        (info.*set)(std::max(0, SaturatingAdd((info.*get)(), *amount)));
        return std::nullopt;
    };
}

// A null value means that no record is loaded, which a reader can tell from a record full of
// zeros.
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
    // Null until a string table is set, so the locale can lag behind the active language.
    out["locale"] = localization->stringTable ? Json(localization->stringTable->localeCode()) : Json();
    return out;
}

Json AnalyticsState() {
    Json out;
    // Without the facade its two members are left out, yet the events are still listed, since they
    // come from the shared SDK object.
    if (const FAnalytics* analytics = FAnalytics::Instance()) {
        out["initialized"] = analytics->isAnalyticInitialized;
        out["queued"] = analytics->events_stack.size();
    }
    // Made as an array at once, so that no events show as an empty list and not as null.
    Json events = Json::array();
    for (const AnalyticsSentEvent& event : AnalyticsSdk::shared().recent()) events.push_back(AnalyticsSdk::toJson(event));
    out["events"] = std::move(events);
    return out;
}

Json AdsState() {
    Json out;
    out["mode"] = AdsSdkModeName(AdsSdk::mode);
    const AdsManager* ads = AdsManager::instance;
    // The mode is class-wide and is reported even when there is no manager to ask for the rest.
    if (!ads) return out;
    const IAds* provider = ads->provider.get();
    const auto showing = ads->showing();
    out["isInit"] = ads->isInit;
    out["canShowAd"] = ads->canShowAd;
    out["isAdsShowing"] = ads->isAdsShowing;
    out["interstitialLoaded"] = provider && provider->isInterstitialReady();
    out["rewardedReady"] = ads->isRewardedReady();
    out["time0"] = engine::JsonValue::shortestDouble(ads->time0);
    // Rounded to hundredths: 12.3456 becomes 1234.56, then 1235, then 12.35.
    out["nextInterstitialIn"] = std::round(ads->NextInterstitialIn() * 100.0) / 100.0;
    out["showing"] = showing ? Json(AdFormatName(*showing)) : Json();
    return out;
}

// debug ad rewarded|interstitial: shows one now if one is loaded, past the pacing; a reward
// earned goes to the log.
std::optional<std::string> ShowAd(const std::vector<std::string>& args) {
    if (args.size() != 1 || (args[0] != "rewarded" && args[0] != "interstitial")) return "takes rewarded or interstitial";
    AdsManager* ads = AdsManager::instance;
    if (!ads) return "there is no advertisement service";
    if (args[0] == "interstitial") ads->ShowInterstitial("", false);
    else ads->ShowRewarded([] { engine::Log::debug("ads: debug reward paid"); });
    // Success means the request was passed on; whether an advertisement appeared is not reported
    // here.
    return std::nullopt;
}

std::optional<std::string> SwitchLanguage(const std::vector<std::string>& args) {
    const auto language = args.size() == 1 ? LanguageFromCode(args[0]) : std::nullopt;
    if (!language) return "takes one of en, ru, tr, es, pt-BR, id";
    LocalizationManager* localization = LocalizationManager::Instance();
    if (!localization) return "there is no localization manager";
    // The switch is a routine run by the manager, so this action reports success without waiting
    // for it to end.
    localization->startRoutine(localization->SetLocale(*language));
    return std::nullopt;
}
} // namespace

void ConfigureServices(const LaunchOptions& options) {
    AndroidSDK::systemLanguage = DeviceLanguage(options.language);
    LocalizationManager::tablesFolder = engine::contentFolder() / "localization";
    // An unknown mode name falls back to Ready.
    AdsSdk::mode = AdsSdkModeFromName(options.ads).value_or(AdsSdkMode::Ready);
    // Joining an empty folder with the file name would give a relative path in the working
    // directory, so an empty path is passed instead.
    AnalyticsSdk::shared().open(options.dataDir.empty() ? std::filesystem::path() : options.dataDir / "analytics.jsonl");
}

void AddServicesState(engine::Automation& automation) {
    // Functions are registered, not values, so each looks up its service anew when called.
    automation.addState("record", RecordState);
    automation.addState("platform", PlatformState);
    automation.addState("localization", LocalizationState);
    automation.addState("analytics", AnalyticsState);
    automation.addState("ads", AdsState);
}

void AddServicesDebugActions(DebugActions& actions) {
    // Getter and setter must belong to the same amount, or the sum of one would overwrite another.
    actions.Add("gold", "N", AddToRecord(&PlayerInfo::Gold, &PlayerInfo::SetGold));
    actions.Add("gems", "N", AddToRecord(&PlayerInfo::Gems, &PlayerInfo::SetGems));
    actions.Add("xp", "N", AddToRecord(&PlayerInfo::Experience, &PlayerInfo::SetExperience));
    actions.Add("lang", "CODE", SwitchLanguage);
    actions.Add("ad", "rewarded|interstitial", ShowAd);
}

} // namespace game
