/*
 * Keeps two money labels in step with the player record, animating the gold figure and writing the
 * gem figure at once. Enabling, a money event and the arrival of player data all lead to
 * OnMoneyChanged, which compares the record with prevMoneyVal. The running count writes
 * shownGold_, while prevMoneyVal already holds its target, so the two differ until the count ends.
 */
#include "game/screens/MoneyUI.h"

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/progress/PlayerInfo.h"
#include "game/services/PlatformSDKs.h"

namespace game {

std::string MoneyUI::Figure(std::int64_t value) { return engine::Culture::current().formatN0(value); }

void MoneyUI::awake() {
    listenWhileEnabled(PlayerInfo::OnMoneyChanged, [this] { OnMoneyChanged(); });
    listenWhileEnabled(PlatformSDKs::OnDataRecieved, [this] {
        OnMoneyChanged();
        DataRecived();
    });
}

// startSet is raised only after the first refresh, so that refresh counts up from prevMoneyVal
// even when the gold equals it. Later enablings with unchanged gold write the figure directly.
void MoneyUI::onEnable() {
    OnMoneyChanged();
    startSet = true;
}

void MoneyUI::DataRecived() {
    engine::Log::debug("money display: the player's data arrived");
    OnMoneyChanged();
}

void MoneyUI::SetGoldLook(float size, glm::vec4 colour) {
    if (!moneyCount) return;
    moneyCount->fontSize = size;
    moneyCount->maxSize = size;
    moneyCount->color = colour;
}

void MoneyUI::OnMoneyChanged() {
    const PlatformSDKs* platform = PlatformSDKs::Instance();
    if (!platform || !platform->isPlayerDataRecieved || !platform->PlayerInfo) return;
    const PlayerInfo& record = *platform->PlayerInfo;
    const int gold = record.Gold();
    if (gold != prevMoneyVal || !startSet) {
        SetGoldLook(kCountingSize, kCountingColour);
        // Counts from the figure on display, which a count still running has reached.
        shownGold_ = count_ && count_->isAlive() ? shownGold_ : prevMoneyVal;
        // The old count must stop first, or two tweens would write the same label. If a count from
        // 100 to 250 shows 180 when the gold becomes 300, the new one runs from 180 to 300.
        if (count_) count_->kill();
        count_ = engine::tween::count(
                     *this, [this] { return shownGold_; },
                     [this](const int& value) {
                         shownGold_ = value;
                         if (moneyCount) moneyCount->text = Figure(value);
                     },
                     gold, kCountSeconds)
                     ->onComplete([this] {
                         const PlatformSDKs* facade = PlatformSDKs::Instance();
                         // Reads the record again at the end, so the settled figure is the gold
                         // held now; without a record the last counted figure stays.
                         const int now = facade && facade->PlayerInfo ? facade->PlayerInfo->Gold() : shownGold_;
                         if (moneyCount) moneyCount->text = Figure(now);
                         prevMoneyVal = now;
                         SetGoldLook(kRestingSize, glm::vec4(1.0f));
                     });
    } else if (moneyCount && !(count_ && count_->isAlive())) {
        // Reached only when no count is alive; writing during one would make the label jump to the
        // final figure.
        moneyCount->text = Figure(gold);
    }
    if (gemsCount) gemsCount->text = Figure(record.Gems());
    prevMoneyVal = gold;
    prevGemsVal = record.Gems();
}

} // namespace game
