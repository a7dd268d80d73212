/*
 * Runs the gem shop: it draws the cards of the current page, switches pages and carries out
 * purchases. DrawStoreOffers turns the list from PageOffers into cards, and each card's press
 * leads to BuyItem. BuyItem takes gold at once, asks for confirmation before gems, or explains a
 * refusal in a popup. Both ways of paying meet in BuyConfirm, which grants the goods. Callbacks
 * given to popups and advertisements hold a handle to the shop, because they may run after it is
 * gone.
 */
#include "game/screens/InAppShop.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentData.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/progress/PlayerInfo.h"
#include "game/screens/InAppItemUI.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/ShopLeftButtonUI.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/FAnalytics.h"
#include "game/services/IAdsManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/PopupManager.h"
#include "game/views/UIView.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

constexpr const char* kShopNoRoomKey = "7";

bool IsPack(const EquipmentPassport1& item) {
    return item.equipmentCategory == EquipmentCategory::Golds || item.equipmentCategory == EquipmentCategory::Gems;
}

// A page's caption key and button name: its category's name.
const char* PageKey(EquipmentCategory page) {
    switch (page) {
    case EquipmentCategory::Golds: return "Golds";
    case EquipmentCategory::Gems: return "Gems";
    default: return "Equipment";
    }
}

// Null when there is no game manager or it has no popup manager; callers then show no popup.
PopupManager* ShopPopups() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->popupManager.get() : nullptr;
}

} // namespace

std::vector<InAppShop::Descriptor> InAppShop::PageOffers(const std::vector<EquipmentCategory>& categories,
                                                         const std::function<Descriptor(EquipmentType)>& lookUp) {
    std::vector<EquipmentType> kinds;
    for (EquipmentCategory category : categories) {
        for (EquipmentType kind : EquipmentData::KindsOf(category)) {
            // The linear search keeps the kinds in the order first met, which a set would lose.
            // That order later decides between equal prices.
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
        }
    }
    std::vector<Descriptor> offers;
    for (EquipmentType kind : kinds) {
        const Descriptor descriptor = lookUp(kind);
        // Kinds without a passport drop out here too, so the sort below can dereference every
        // entry.
        if (descriptor && descriptor->gemsPrice > 0 && !descriptor->hideInShop) offers.push_back(descriptor);
    }
    // Prices 30, 10, 30 become 10, 30, 30, with the two 30s in their earlier order.
    std::stable_sort(offers.begin(), offers.end(), [](const Descriptor& a, const Descriptor& b) { return a->gemsPrice < b->gemsPrice; });
    return offers;
}

void InAppShop::Init(UIView& uiView) { _uiView = &uiView; }

void InAppShop::Show() {
    if (title) title->text = screens::Localized("Shop");
    if (content) content->setActive(true);
    DrawStoreOffers();
    // The page buttons are built once and kept, while the cards are redrawn at every showing.
    if (leftButtonsUis.empty()) LoadLeftButtons();
    Colour(currentPage, true);
}

void InAppShop::Hide() {
    ClearView();
    if (content) content->setActive(false);
}

void InAppShop::Close() {
    if (_uiView) _uiView->HideView(EquipViewTypes::InAppShop);
}

void InAppShop::Colour(int page, bool selected) {
    // Also covers calls made before the buttons exist: the list is empty then, and nothing is
    // coloured.
    if (page < 0 || static_cast<std::size_t>(page) >= leftButtonsUis.size()) return;
    const ShopLeftButtonUI* button = leftButtonsUis[static_cast<std::size_t>(page)].get();
    if (button && button->bg) button->bg->color = selected ? kSelected : kNotSelected;
}

void InAppShop::LoadLeftButtons() {
    if (!shopLeftBtnTemplate || !leftBtnContainer) return;
    for (std::size_t i = 0; i < categoriesDict.size(); ++i) {
        ShopLeftButtonUI* button = shopLeftBtnTemplate(*leftBtnContainer);
        if (!button) continue;
        const std::string key = PageKey(categoriesDict[i].first);
        button->object().setName(key);
        button->Init(screens::Localized(key), i < leftBtnIcons.size() ? leftBtnIcons[i] : "");
        const int page = static_cast<int>(i);
        // The page is captured by value, since the loop index moves on. The old button must be
        // dimmed before currentPage changes, because afterwards its number is lost.
        button->OnClick([this, page] {
            Colour(currentPage, false);
            Colour(page, true);
            currentPage = page;
            DrawStoreOffers();
        });
        leftButtonsUis.emplace_back(button);
    }
    // All buttons start dimmed; Show then highlights the current one.
    for (std::size_t i = 0; i < leftButtonsUis.size(); ++i) Colour(static_cast<int>(i), false);
}

void InAppShop::ShowPage(int pageNum) {
    Colour(currentPage, false);
    // With three pages, 7 becomes 2 and -1 becomes 0.
    currentPage = std::clamp(pageNum, 0, static_cast<int>(categoriesDict.size()) - 1);
    // Reached from a popup too: the page opens through the registry when the shop is closed.
    if (_uiView && !_uiView->IsActive(EquipViewTypes::InAppShop)) _uiView->ShowView(EquipViewTypes::InAppShop);
    else Show();
}

void InAppShop::DrawStoreOffers() {
    // Cleared before the checks below, so a missing inventory or template leaves an empty page
    // rather than outdated cards.
    ClearView();
    const EquipmentControllerExtensions* inventory = screens::Inventory();
    if (!inventory || !storeItemUITemplate || !storeItemsContainer) return;
    // Clamped again because currentPage is a public field and may have been set without ShowPage.
    const auto& categories = categoriesDict[static_cast<std::size_t>(std::clamp(currentPage, 0, static_cast<int>(categoriesDict.size()) - 1))].second;
    for (const Descriptor& offer : PageOffers(categories, [inventory](EquipmentType kind) { return inventory->GetEquipmentByType(kind); })) {
        InAppItemUI* card = storeItemUITemplate(*storeItemsContainer);
        if (!card) continue;
        card->Init(offer, currentPage, EquipViewTypes::InAppShop, false);
        // The captured pointer shares ownership of the passport, so it stays valid for as long as
        // the card can be pressed.
        card->OnClick([this, offer] { BuyItem(offer); });
        itemUis.emplace_back(card);
    }
}

void InAppShop::ClearView() {
    for (const auto& card : itemUis) {
        // The handle may already be empty if the card was destroyed elsewhere.
        if (card) engine().world().destroy(&card->object());
    }
    itemUis.clear();
}

InAppItemUI* InAppShop::CardOf(EquipmentType kind) const {
    for (const auto& card : itemUis) {
        if (card && card->passport && card->passport->equipmentType == kind) return card.get();
    }
    return nullptr;
}

bool InAppShop::HasRoomFor(const EquipmentPassport1& item) {
    if (IsPack(item)) return true;
    const EquipmentControllerExtensions* inventory = screens::Inventory();
    // Either a stack the item can join or one free place is enough, so a full inventory can still
    // take more of a kind it can combine. With no inventory the answer is no.
    return inventory && (inventory->GetDestCombineItem(item) || inventory->CheckPlayerFreeSpace() > 0);
}

bool InAppShop::BuyItem(const Descriptor& item) {
    PlayerInfo* record = screens::Record();
    if (!item || !record) return false;
    // Room is checked before any price is taken.
    if (!HasRoomFor(*item)) {
        EquipmentControllerExtensions::onMiddleTip.raise(kShopNoRoomKey);
        return false;
    }
    // Gold is tried first and needs no confirmation. With 150 held and a price of 100, 50 remain,
    // and BuyConfirm gets false so that it does not charge gems as well.
    if (item->goldPrice > 0 && record->Gold() >= item->goldPrice) {
        record->AddGold(-static_cast<std::int64_t>(item->goldPrice));
        BuyConfirm(item, false);
        return true;
    }
    // No gems are taken here. The price is charged in BuyConfirm, and only if the player presses
    // the button that carries it.
    if (item->gemsPrice > 0 && record->Gems() >= item->gemsPrice) {
        if (PopupManager* popups = ShopPopups()) {
            engine::Handle<InAppShop> self(this);
            popups->Add(PopupManager::Build(PopupType::Simple)
                            .AddTitle(screens::Localized("confirm your purchase"))
                            .AddImage(item->icon)
                            .AddBody(screens::Localized("You are buying") + " " + item->GetTitle())
                            .AddCurrencyType(CurrencyType::Gems)
                            .AddButton(screens::Localized("Cancel"), {})
                            .AddButton(std::to_string(item->gemsPrice), [self, item] {
                                if (InAppShop* shop = self.get()) shop->BuyConfirm(item, true);
                            }));
        }
        return true;
    }
    // Reached when neither currency covers its price. An item with no price at all gets no popup,
    // just the sound and false.
    if (item->goldPrice > 0 && record->Gold() < item->goldPrice) RefuseForGold(item);
    if (item->gemsPrice > 0 && record->Gems() < item->gemsPrice) RefuseForGems(item);
    SoundManager::PlaySound(SoundsTitles::wrong);
    return false;
}

namespace {
// A refused purchase: the item's picture and why, with the currency the way out is in.
PopUpInfo Refusal(const EquipmentPassport1& item, const std::string& bodyKey, CurrencyType currency) {
    // Has no buttons yet; each caller adds its own.
    return PopupManager::Build(PopupType::Simple)
        .AddTitle(screens::Localized("Insufficient funds"))
        .AddImage(item.icon)
        .AddBody(screens::Localized(bodyKey))
        .AddCurrencyType(currency);
}
} // namespace

void InAppShop::RefuseForGold(const Descriptor& item) {
    PopupManager* popups = ShopPopups();
    if (!popups) return;
    engine::Handle<InAppShop> self(this);
    const auto watch = [self] {
        // Looked up when the button is pressed, not when the popup is built; without an ads
        // manager the press does nothing more.
        if (IAdsManager* ads = IAdsManager::instance) {
            ads->ShowRewarded([self] {
                if (InAppShop* shop = self.get()) shop->RewardCoins();
            });
        }
    };
    popups->Add(Refusal(*item, "You do not have enough gold coins", CurrencyType::Rewarded)
                    .AddButton(screens::Localized("Money for ads"), watch)
                    .AddButton(screens::Localized("Close"), {}));
}

void InAppShop::RefuseForGems(const Descriptor& item) {
    PopupManager* popups = ShopPopups();
    if (!popups) return;
    engine::Handle<InAppShop> self(this);
    const auto buyGems = [self] {
        // The page number is an index into categoriesDict, so reordering the pages there means
        // changing kGemsPage too.
        if (InAppShop* shop = self.get()) shop->ShowPage(kGemsPage);
    };
    popups->Add(Refusal(*item, "You don't have enough crystals. Buy crystals from the store.", CurrencyType::Gems)
                    .AddButton(screens::Localized("Cancel"), {})
                    .AddButton(screens::Localized("Buy"), buyGems));
}

// Grants the item. A true decreaseBalance means the gems are still owed, false that the price was
// already paid in gold.
void InAppShop::BuyConfirm(const Descriptor& item, bool decreaseBalance) {
    PlayerInfo* record = screens::Record();
    if (!item || !record) return;
    // Checked again because the inventory may have filled up while the confirmation was open;
    // nothing has been taken in gems yet.
    if (!HasRoomFor(*item)) {
        EquipmentControllerExtensions::onMiddleTip.raise(kShopNoRoomKey);
        return;
    }
    if (decreaseBalance) {
        // The confirmation offered the gem price: that, and only that, is taken, and nothing
        // is granted when the gems have gone since.
        if (item->gemsPrice <= 0 || record->Gems() < item->gemsPrice) {
            SoundManager::PlaySound(SoundsTitles::wrong);
            return;
        }
        // Spending is a negative addition, widened before the sign is changed.
        record->AddGems(-static_cast<std::int64_t>(item->gemsPrice));
    }
    switch (item->equipmentCategory) {
    // A pack goes straight to the balance: 500 gold bought for 20 gems takes 20 gems and adds 500
    // gold.
    case EquipmentCategory::Golds: record->AddGold(item->eqSer.amount); break;
    case EquipmentCategory::Gems: record->AddGems(item->eqSer.amount); break;
    default:
        if (EquipmentControllerExtensions* inventory = screens::Inventory()) {
            const GameManager* manager = GameManager::Instance();
            PlayerController* diver = manager ? manager->playerController.get() : nullptr;
            // The item the player holds afterwards: the stack it joined, or the new one.
            const auto held = inventory->CraftOrCreateEquipment(*item);
            // Without a diver the item is still created, only not put on.
            if (held && diver) diver->PutOnPersonEquipment(held);
        }
        break;
    }
    if (FAnalytics* analytics = FAnalytics::Instance()) analytics->SpendVirtualCurrency(AnalyticsEvents::kInAppShopCurrency, item->goldPrice);
    SoundManager::PlaySound(SoundsTitles::congrat);
}

void InAppShop::RewardCoins() {
    if (PlayerInfo* record = screens::Record()) record->AddGems(kRewardedGems);
}

} // namespace game
