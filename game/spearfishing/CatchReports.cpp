/*
 * Turns each catch into a popup and an analytics report through two separate listeners, so a
 * missing popup manager does not hold back the report, nor missing analytics the popup. FishCatch
 * raises its event after updating the record, so the level and count sent already include this
 * catch. It raises the event for a rival's catch too, so the catcher passed to Listen decides
 * whose catches are shown.
 */
#include "game/spearfishing/CatchReports.h"

#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentType.h"
#include "game/flow/GameManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/progress/PlayerInfo.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/FAnalytics.h"
#include "game/services/PlatformSDKs.h"
#include "game/spearfishing/FishCatch.h"
#include "game/ui/PopupManager.h"

#include <cstdio>
#include <string>

namespace game {

namespace {

// "1.25 lb.": the weight with two decimals and the pound unit.
std::string WeightText(float weight) {
    char number[32];
    std::snprintf(number, sizeof number, "%.2f", static_cast<double>(weight));
    const LocalizationManager* tables = LocalizationManager::Instance();
    // With no localization manager the key itself serves as the unit, so a weight of 1.25 still
    // reads "1.25 lb.".
    return std::string(number) + " " + (tables ? tables->GetLocalizedValue("lb.") : std::string("lb."));
}

} // namespace

void CatchReports::Listen(FishCatch& catches) {
    listenWhileEnabled(catches.Caught, [this](const CatchOutcome& outcome) { ShowCongratulation(outcome); });
    listenWhileEnabled(catches.Caught, [this](const CatchOutcome& outcome) { ReportCatch(outcome); });
}

void CatchReports::ShowCongratulation(const CatchOutcome& outcome) const {
    const GameManager* manager = GameManager::Instance();
    PopupManager* popups = manager ? manager->popupManager.get() : nullptr;
    // Shows nothing without a game manager, a popup manager or a fish, since the title and icon
    // come from the fish.
    if (!popups || !outcome.fish) return;
    popups->Add(PopupManager::Build(PopupType::Congratulation)
                    .AddTitle(outcome.fish->GetTitle())
                    .AddBody(WeightText(outcome.weight))
                    .AddImage(outcome.fish->icon));
}

void CatchReports::ReportCatch(const CatchOutcome& outcome) const {
    FAnalytics* analytics = FAnalytics::Instance();
    if (!analytics || !outcome.fish) return;
    const PlatformSDKs* platform = PlatformSDKs::Instance();
    const PlayerInfo* record = platform ? platform->PlayerInfo.get() : nullptr;
    // The score is posted even without a player record, with level 0. The catch count below has no
    // such fallback and is skipped.
    analytics->PostScore(EquipmentTypeName(outcome.fish->equipmentType), record ? record->UserLevel() : 0, outcome.fish->goldPrice);
    if (record) analytics->LogEvent(AnalyticsEvents::kFishesKilled, AnalyticsEvents::kCount, record->FishesKilled(), false);
}

} // namespace game
