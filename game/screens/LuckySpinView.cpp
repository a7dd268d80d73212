/*
 * Runs the prize wheel from drawing its prizes to paying out the one it stops on. Show finishes a
 * spin still turning, then draws new prizes into the segments and sets the wheel upright.
 * StartSpin checks for room and takes payment as a skip or a rewarded ad, after which
 * StartSpinAfterRewarded turns the wheel. When the turn completes, GetWinner derives the segment
 * from the angle and announces it, and the popup's claim calls GetEquipment. The segments in
 * itemList are the shared state that links drawing, announcing and paying.
 */
#include "game/screens/LuckySpinView.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/flow/GameManager.h"
#include "game/progress/PlayerInfo.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/SpinItemUI.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/IAdsManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/PopupManager.h"
#include "game/views/UIView.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace game {

namespace {

constexpr const char* kSpinNoRoomKey = "7";

bool IsHeldKind(const std::vector<EquipmentType>& held, EquipmentType kind) { return std::find(held.begin(), held.end(), kind) != held.end(); }

// Gives null when the catalog lacks the kind; DrawPrizes counts such gaps and fills them.
LuckySpinView::Descriptor FirstSpinPrize(const std::vector<LuckySpinView::Descriptor>& catalog, EquipmentType kind) {
    const auto it = std::find_if(catalog.begin(), catalog.end(), [kind](const auto& d) { return d && d->equipmentType == kind; });
    return it != catalog.end() ? *it : nullptr;
}

// A fresh random key per element, then sorted by it.
std::vector<LuckySpinView::Descriptor> ShuffledPrizes(std::vector<LuckySpinView::Descriptor> list, engine::Random& random) {
    std::vector<std::pair<float, LuckySpinView::Descriptor>> keyed;
    for (auto& d : list) keyed.emplace_back(random.value(), std::move(d));
    // Only the key is compared, so equal keys keep the list's order instead of falling through to
    // a comparison of pointers.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    list.clear();
    for (auto& [key, d] : keyed) list.push_back(std::move(d));
    return list;
}

// Only these three kinds get a random quantity. For the rest 0 means there is no number to show,
// and PrizeText then leaves the quantity out.
int QuantityOf(EquipmentType kind, engine::Random& random) {
    switch (kind) {
    case EquipmentType::Gems1: return random.range(1, 3);
    case EquipmentType::Gold1: return random.range(50, 201);
    case EquipmentType::SkipRewarded: return random.range(1, 3);
    default: return 0;
    }
}

PlayerInfo* SpinRecord() { return screens::Record(); }

std::vector<EquipmentType> HeldKinds() {
    std::vector<EquipmentType> kinds;
    for (const auto& item : screens::PlayerItems()) {
        if (item) kinds.push_back(item->equipmentType);
    }
    return kinds;
}

} // namespace

// The added 22.56 is about half a 45 degree segment, which centres segment 0 on angle 0. An angle
// of 10 gives 32.56 / 45 and so 0, while 30 gives 52.56 / 45 and so 1. At 340 the quotient is
// 8.06; with eight segments that is past the last one and wraps back to 0.
int LuckySpinView::WinnerIndex(float z) {
    const int index = static_cast<int>(std::floor((z + 22.56f) / 45.0f));
    return index >= kSegments ? 0 : std::max(index, 0);
}

std::vector<LuckySpinView::Descriptor> LuckySpinView::GetAvailiableItemsGold(const std::vector<Descriptor>& catalog,
                                                                             const std::vector<EquipmentType>& held) {
    std::vector<Descriptor> list;
    // A lake is entered from the lakes screen; as a pocket item it would open nothing.
    std::copy_if(catalog.begin(), catalog.end(), std::back_inserter(list), [&held](const Descriptor& d) {
        return d && d->goldPrice > 0 && d->equipmentCategory != EquipmentCategory::Locations && !IsHeldKind(held, d->equipmentType);
    });
    return list;
}

// Gem packs are left out here because DrawPrizes adds its gem prize separately; what remains are
// items priced in gems that the player doesn't hold.
std::vector<LuckySpinView::Descriptor> LuckySpinView::GetAvailiableItemsGems(const std::vector<Descriptor>& catalog,
                                                                             const std::vector<EquipmentType>& held) {
    std::vector<Descriptor> list;
    std::copy_if(catalog.begin(), catalog.end(), std::back_inserter(list), [&held](const Descriptor& d) {
        return d && d->gemsPrice > 0 && d->equipmentCategory != EquipmentCategory::Gems && !IsHeldKind(held, d->equipmentType);
    });
    return list;
}

// Starts from the skip prize and the gold pack, then lets r choose: up to 2 adds a gem pack, 3
// adds an item priced in gems, and higher values add neither. Items priced in gold supply the
// rest, so r = 1 gives 2 + 1 + 5 = 8 prizes and r = 5 gives 2 + 6 = 8. Items are drawn without
// repeats from each list, and only the gold pack is used as filler.
std::vector<LuckySpinView::Prize> LuckySpinView::DrawPrizes(const std::vector<Descriptor>& catalog, const std::vector<EquipmentType>& held,
                                                            int r, engine::Random& random) {
    const Descriptor goldPack = FirstSpinPrize(catalog, EquipmentType::Gold1);
    std::vector<Descriptor> chosen{FirstSpinPrize(catalog, EquipmentType::SkipRewarded), goldPack};
    const std::vector<Descriptor> gemItems = ShuffledPrizes(GetAvailiableItemsGems(catalog, held), random);
    int k = 6;
    if (r <= 2) {
        chosen.push_back(FirstSpinPrize(catalog, EquipmentType::Gems1));
        k = 5;
    } else if (r == 3) {
        chosen.push_back(gemItems.empty() ? nullptr : gemItems.front());
        k = 5;
    }
    // Each missing prize is made up by one more gold item. With r = 3 and no gem item left, k is 5
    // and absent is 1, so up to six gold items are taken and the total is still eight.
    const auto absent = static_cast<std::size_t>(std::count(chosen.begin(), chosen.end(), nullptr));
    // The nulls must go before the loop at the end, which dereferences every descriptor.
    std::erase(chosen, nullptr);
    const std::vector<Descriptor> goldItems = ShuffledPrizes(GetAvailiableItemsGold(catalog, held), random);
    const std::size_t take = std::min(goldItems.size(), static_cast<std::size_t>(k) + absent);
    chosen.insert(chosen.end(), goldItems.begin(), goldItems.begin() + static_cast<std::ptrdiff_t>(take));
    // Every segment holds a prize of this showing, never one left from the last.
    while (goldPack && chosen.size() < static_cast<std::size_t>(kSegments)) chosen.push_back(goldPack);
    chosen.resize(std::min(chosen.size(), static_cast<std::size_t>(kSegments)));

    std::vector<Prize> prizes;
    // The quantity is rolled now, while the wheel is drawn, so a segment knows its amount before
    // any spin starts.
    for (const Descriptor& d : chosen) prizes.push_back({d, QuantityOf(d->equipmentType, random)});
    return prizes;
}

// A count of 3 with the unit "pcs" adds " 3 pcs" after the quoted title and then a full stop. With
// a count of 0 the unit is dropped too, so the text ends in the closing quote plus the stop.
std::string LuckySpinView::PrizeText(const std::string& youWon, const std::string& prizeTitle, int count, const std::string& pcs) {
    const std::string quantity = count > 0 ? " " + std::to_string(count) + " " + pcs : "";
    std::string text = youWon + "<br><#5285B8><size=120%>\"" + prizeTitle + "\"" + quantity;
    // An abbreviated unit ("pcs.", "шт.") already ends the sentence.
    if (text.back() != '.') text += '.';
    return text;
}

void LuckySpinView::Init(UIView& _uiViewRef) {
    _uiView = &_uiViewRef;
    if (title) title->text = screens::Localized("LuckySpin");
    if (btnRoulet) {
        btnRoulet->onClick.removeAllListeners();
        btnRoulet->onClick.addListener([this] { StartSpin(); });
    }
}

void LuckySpinView::Show() {
    // A spin still turning from the last showing is paid for: it finishes (and announces its
    // prize) before the wheel is drawn anew.
    if (Turning()) turn_->kill(true);
    if (content) content->setActive(true);
    FillSpin();
    if (PlayerInfo* record = SpinRecord()) {
        const int n = record->spinCnt();
        record->SetSpinCnt(n + 1);
        // Logs the count from before this showing, not the increased one just stored.
        screens::LogCount(AnalyticsEvents::kShowSpin, n);
    }
    ShowSpinLabel();
    // Upright again after FillSpin, so the relative turn of the next spin starts from angle 0.
    if (spin) spin->transform().setLocalEulerAngles({0, 0, 0});
    winner_.reset();
}

void LuckySpinView::Hide() {
    if (content) content->setActive(false);
}

void LuckySpinView::Close() {
    if (_uiView) _uiView->HideView(EquipViewTypes::LuckySpin);
}

void LuckySpinView::ShowSpinLabel() {
    if (btnDailySpin) {
        btnDailySpin->text = screens::Localized("Daily Spin") + "<br><#ffffff><size=120%>" + std::to_string(rouletCnt) + "/8";
    }
}

void LuckySpinView::FillSpin() {
    engine::Random& random = engine().random();
    const int r = random.range(0, 10);
    const std::vector<Prize> prizes = DrawPrizes(screens::Catalog(), HeldKinds(), r, random);
    if (prizes.size() < itemList.size()) engine::Log::warning("lucky spin: the catalog has no gold pack to fill the wheel");
    // Walks the segments and not the prizes: a segment without a prize is cleared explicitly, and
    // GetWinner announces nothing if the wheel stops there.
    for (std::size_t i = 0; i < itemList.size(); ++i) {
        if (SpinItemUI* segment = itemList[i].get()) {
            if (i < prizes.size()) segment->Init(prizes[i].passport, prizes[i].count);
            else segment->Init(nullptr, 0);
        }
    }
}

// Payment is tried in a fixed order after the room check: a stored skip is used up first, and an
// ad is requested only when there is none. With neither a skip nor an ads manager, no spin starts.
void LuckySpinView::StartSpin() {
    // A paid spin must be able to pay out: with nowhere to put an item, none starts.
    const EquipmentControllerExtensions* inventory = screens::Inventory();
    if (inventory && inventory->CheckPlayerFreeSpace() <= 0) {
        EquipmentControllerExtensions::onMiddleTip.raise(kSpinNoRoomKey);
        return;
    }
    PlayerInfo* record = SpinRecord();
    if (record && record->SkipAds() > 0) {
        record->SetSkipAds(record->SkipAds() - 1);
        StartSpinAfterRewarded();
        return;
    }
    if (IAdsManager* ads = IAdsManager::instance) {
        // The reward may arrive after this view is gone, so the callback holds a handle and looks
        // the view up again instead of keeping this.
        engine::Handle<LuckySpinView> self(this);
        ads->ShowRewarded([self] {
            if (LuckySpinView* view = self.get()) view->StartSpinAfterRewarded();
        });
    }
}

// Expects the spin to be paid for already, by a skip or a watched ad. The counter and its label
// advance before the wheel is looked up, so they change even if no wheel is set.
void LuckySpinView::StartSpinAfterRewarded() {
    ++rouletCnt;
    ShowSpinLabel();
    if (!spin) return;
    // Between two and four full turns. The number also settles the prize: from angle 0, a turn of
    // 750 ends at 30 and so in segment 1.
    const int turn = engine().random().range(720, 1440);
    turn_ = engine::tween::rotateLocal(*spin, {0, 0, static_cast<float>(turn)}, kSpinSeconds)
                ->setRelative()
                ->setEase(engine::tween::Ease::InElastic)
                ->onComplete([this] { GetWinner(); });
}

// Brings the wheel's angle into the range from 0 up to 360 that WinnerIndex works with. fmod keeps
// the sign, so -30 stays -30 and becomes 330, while 750 becomes 30.
float LuckySpinView::Angle() const {
    if (!spin) return 0.0f;
    const float z = std::fmod(spin->transform().localEulerAngles().z, 360.0f);
    return z < 0.0f ? z + 360.0f : z;
}

// Runs when the turn completes, including when Show forces it to. The prize isn't paid here: that
// waits for the popup's claim.
void LuckySpinView::GetWinner() {
    const int index = WinnerIndex(Angle());
    winner_ = index;
    const SpinItemUI* segment = static_cast<std::size_t>(index) < itemList.size() ? itemList[static_cast<std::size_t>(index)].get() : nullptr;
    if (!segment || !segment->passport1) return;
    SoundManager::PlaySound(SoundsTitles::showVictory);
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->popupManager) return;
    const std::string body =
        PrizeText(screens::Localized("You won the"), segment->passport1->GetTitle(), segment->countVal, screens::Localized("pcs"));
    engine::Handle<LuckySpinView> self(this);
    // Shared by the Claim button and the close mark. The popup can outlive the view, so the handle
    // is checked first; the prize is then paid before the view closes.
    const auto claim = [self, index] {
        if (LuckySpinView* view = self.get()) {
            view->GetEquipment(index);
            view->Close();
        }
    };
    // The spin was paid for: dismissing the announcement with its close mark claims as well.
    manager->popupManager->Add(PopupManager::Build(PopupType::Simple)
                                   .AddTitle(screens::Localized("Congratulations"))
                                   .AddBody(body)
                                   .AddImage(segment->passport1->icon)
                                   .AddButton(screens::Localized("Claim"), claim)
                                   .AddCloseAction(claim));
}

// Pays in three steps, from the most specific to the most general: the kinds with a rolled
// quantity, then packs of gold or gems by their own amount, then items that go into the inventory.
// An index outside the wheel, an empty segment or a missing player record pays nothing.
void LuckySpinView::GetEquipment(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= itemList.size() || !itemList[static_cast<std::size_t>(index)]) return;
    const SpinItemUI& segment = *itemList[static_cast<std::size_t>(index)];
    const Descriptor& prize = segment.passport1;
    PlayerInfo* record = SpinRecord();
    if (!prize || !record) return;
    // Must come before the category tests below, which would pay the descriptor's amount in place
    // of the count rolled for this segment.
    switch (prize->equipmentType) {
    case EquipmentType::Gems1: record->AddGems(segment.countVal); return;
    case EquipmentType::Gold1: record->AddGold(segment.countVal); return;
    // Won skips go where the spin and the victory view take them from.
    case EquipmentType::SkipRewarded: record->SetSkipAds(record->SkipAds() + segment.countVal); return;
    default: break;
    }
    // Other packs pay what they hold; they are not things to carry.
    if (prize->equipmentCategory == EquipmentCategory::Golds) return record->AddGold(prize->eqSer.amount);
    if (prize->equipmentCategory == EquipmentCategory::Gems) return record->AddGems(prize->eqSer.amount);
    EquipmentControllerExtensions* inventory = screens::Inventory();
    if (!inventory) return;
    // The item the player holds afterwards: the stack it joined, or the new one.
    if (const auto item = inventory->CraftOrCreateEquipment(*prize)) EquipmentControllerExtensions::onEquipmentChange.raise(item);
}

} // namespace game
