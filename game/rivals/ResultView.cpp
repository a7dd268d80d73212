/*
 * Turns the final standings into the result table and into their lasting effects. Init works out
 * the player's place first, because the place decides whether a win or a loss is recorded and is
 * what TournamentFinished passes on. It then writes the player's own catch and makes one row per
 * entry. Hide closes the panel and stops the tournament. The rows are kept as handles so that the
 * next Init can destroy them before making new ones.
 */
#include "game/rivals/ResultView.h"

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/flow/GameManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/Saturating.h"
#include "game/rivals/NumberText.h"
#include "game/rivals/RivalsText.h"
#include "game/rivals/ResultItemUI.h"
#include "game/rivals/Tournament.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/FAnalytics.h"
#include "game/services/PlatformSDKs.h"

namespace game {

namespace {

// The new total is stored in the record and also sent as the event's count, so both carry the same
// number. Without a player record there is neither.
void CountOutcome(bool won) {
    PlatformSDKs* platform = PlatformSDKs::Instance();
    PlayerInfo* record = platform ? platform->PlayerInfo.get() : nullptr;
    if (!record) return;
    std::int32_t count = 0;
    if (won) {
        count = SaturatingAdd(record->WinCount(), 1);
        record->SetWinCount(count);
    } else {
        count = SaturatingAdd(record->LoseCount(), 1);
        record->SetLoseCount(count);
    }
    if (FAnalytics* analytics = FAnalytics::Instance()) {
        analytics->LogEvent(won ? AnalyticsEvents::kPlayerWin : AnalyticsEvents::kPlayerLose, AnalyticsEvents::kCount, count, false);
    }
}

} // namespace

void ResultView::Init(const std::vector<Mans>& fishers) {
    if (engine::Object* panel = content.get()) panel->setActive(true);
    DestroyRows();
    totalCatchSum = 0;
    const EquipmentSystem* equipment = EquipmentSystem::Instance();
    const auto person = equipment ? equipment->containers.person.lock() : nullptr;
    // Last place is the starting value, so a list without the player still gives a result: four
    // entries give 4, and a match at index 0 then makes it 1. An empty list gives 0, which counts
    // as a loss.
    place_ = static_cast<int>(fishers.size());
    for (std::size_t i = 0; i < fishers.size(); ++i) {
        // The passport is checked for null first, since an empty one would equal a missing person.
        if (fishers[i].Passport1 && fishers[i].Passport1 == person) place_ = static_cast<int>(i) + 1;
    }
    CountOutcome(place_ == 1);
    TournamentFinished.raise(place_);
    RivalsText::Set(playersPlace, RivalsText::Localized("You took") + " " + std::to_string(place_) + RivalsText::Localized("place"));
    int count = 0;
    float weight = 0;
    if (const EquipmentControllerExtensions* inventory = equipment ? equipment->equipmentControllerExt.get() : nullptr) {
        for (const auto& item : inventory->GetAllPlayerEquipments()) {
            if (!item || item->equipmentCategory != EquipmentCategory::Fishes) continue;
            count += item->eqSer.amount;
            weight += item->eqSer.fishWeight;
        }
    }
    RivalsText::Set(playersFishCnt, std::to_string(count) + RivalsText::Localized("pc"));
    RivalsText::Set(playersFishWeight, NumberText::TwoDecimals(weight) + RivalsText::Localized("kg"));
    const std::string fishWord = RivalsText::Localized("1214");
    for (const Mans& entry : fishers) {
        engine::Object* row = container ? engine().templates().instantiate(resultItemPref, container.get()) : nullptr;
        const std::string stats = std::to_string(entry.fishCnt) + " " + fishWord;
        // Added before the row is checked, so the total covers entries whose row could not be
        // made.
        totalCatchSum += entry.FishMass;
        if (ResultItemUI* item = row ? row->getComponent<ResultItemUI>() : nullptr) {
            item->Init(entry.Passport1 ? entry.Passport1->icon : std::string(), entry.nickName, stats, entry.fishExperience, entry.FishMass);
            resultItems.push_back(item);
        }
    }
    RivalsText::Set(totalCatch, NumberText::TwoDecimals(totalCatchSum) + RivalsText::Localized("kg"));
}

void ResultView::DestroyRows() {
    for (const auto& row : resultItems) {
        // A row that is already gone gives null here and is skipped.
        if (ResultItemUI* item = row.get()) engine().world().destroy(&item->object());
    }
    resultItems.clear();
}

bool ResultView::IsShown() const {
    const engine::Object* panel = content.get();
    return panel && panel->activeInHierarchy();
}

void ResultView::Hide() {
    if (engine::Object* panel = content.get()) panel->setActive(false);
    const GameManager* manager = GameManager::Instance();
    if (Tournament* tournament = manager ? manager->tournament.get() : nullptr) tournament->onStop();
}

} // namespace game
