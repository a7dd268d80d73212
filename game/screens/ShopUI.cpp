/*
 * Runs the shop screen. Show clears the old cards, takes a fresh copy of the player's items,
 * builds the tabs once and then fills the cards of the current tab; ChangeCategory repeats only
 * the clearing and filling. The cards and the diver's clothes both read playersEquip, so
 * OnDataRecieved has to run before LoadCats. LoadCats only adds objects, so ClearView has to come
 * before it, or cards and clothes would double.
 */
#include "game/screens/ShopUI.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "game/equipment/EquipmentData.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerParams.h"
#include "game/progress/PlayerInfo.h"
#include "game/screens/InfoUI.h"
#include "game/screens/InventoryCategoryBtn.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/ShopsItemUI.h"
#include "game/views/UIView.h"

#include <algorithm>

namespace game {

namespace {
// Skips empty entries and takes the first match in list order; null means the player has none of
// that kind.
ShopUI::Item FirstOfKind(const std::vector<ShopUI::Item>& items, EquipmentType kind) {
    const auto it = std::find_if(items.begin(), items.end(), [kind](const ShopUI::Item& item) { return item && item->equipmentType == kind; });
    return it != items.end() ? *it : nullptr;
}
} // namespace

// Kinds without a gem price come first in their given order, then the gem-priced ones from cheap
// to dear, with equal prices keeping their order. Gem prices 0, 30, 0, 10 become 0, 0, 10, 30.
// Empty descriptors are dropped, so LoadCats may dereference every entry.
std::vector<ShopUI::Descriptor> ShopUI::CardOrder(const std::vector<Descriptor>& kinds) {
    std::vector<Descriptor> order;
    std::copy_if(kinds.begin(), kinds.end(), std::back_inserter(order), [](const Descriptor& d) { return d && d->gemsPrice == 0; });
    std::vector<Descriptor> gemPriced;
    std::copy_if(kinds.begin(), kinds.end(), std::back_inserter(gemPriced), [](const Descriptor& d) { return d && d->gemsPrice > 0; });
    std::stable_sort(gemPriced.begin(), gemPriced.end(), [](const Descriptor& a, const Descriptor& b) { return a->gemsPrice < b->gemsPrice; });
    order.insert(order.end(), gemPriced.begin(), gemPriced.end());
    return order;
}

// Pads a single digit to two: 7 gives "07", 12 stays "12", and a negative level is left as it is.
std::string ShopUI::LevelText(int level) {
    std::string digits = std::to_string(level);
    if (level >= 0 && level < 10) digits.insert(digits.begin(), '0');
    return digits;
}

void ShopUI::Init(UIView& uiView) {
    _uiView = &uiView;
    _shopItemUis.clear();
    personEquipImg.clear();
    // Once: the tab the player chose is kept over level starts.
    if (currentCat == EquipmentCategory::None && !categoriesDict.empty()) currentCat = categoriesDict.front().first;
}

void ShopUI::Show() {
    ClearView();
    if (content) content->setActive(true);
    OnDataRecieved();
    LoadCategoriesBtn();
    LoadCats(CategoriesOf(currentCat));
}

void ShopUI::Hide() {
    // The detail panel has its own active flag, which would survive hiding the shop and bring the
    // panel back at the next opening.
    if (infoUi) infoUi->Close();
    if (content) content->setActive(false);
}

// Goes through the view registry instead of calling Hide directly; before Init has set the
// registry it does nothing.
void ShopUI::Close() {
    if (_uiView) _uiView->HideView(EquipViewTypes::Shop);
}

void ShopUI::awake() {
    // Refreshes the data when the main assets arrive while the shop is enabled; cards already
    // shown are not rebuilt by this.
    listenWhileEnabled(EquipmentSystem::onLoadMainAssets, [this] { OnDataRecieved(); });
}

// Builds the list the detail panel pages through: a kind the player owns is replaced by the
// player's own item and moved to the end. For a catalog A, B, C with A and B owned, the result is
// C, own A, own B. The loop walks a second copy of the catalog because the list changes on the
// way.
void ShopUI::OnDataRecieved() {
    std::vector<Descriptor> list = screens::Catalog();
    playersEquip = screens::PlayerItems();
    for (const Descriptor& kind : screens::Catalog()) {
        if (!kind) continue;
        const Item own = FirstOfKind(playersEquip, kind->equipmentType);
        if (!own) continue;
        std::erase(list, kind);
        list.push_back(own);
    }
    // The copy for eqRes has to be taken first, since the next step moves the list away.
    eqRes = list;
    if (infoUi) infoUi->Init(std::move(list), *this);
    isInit = true;
}

void ShopUI::LoadCategoriesBtn() {
    // With no factory or parent the flag stays false, so the next Show tries again.
    if (isCatsLoaded || !categoriesPref || !categoriesParent) return;
    for (std::size_t i = 0; i < categoriesDict.size(); ++i) {
        const EquipmentCategory category = categoriesDict[i].first;
        InventoryCategoryBtn* tab = categoriesPref(*categoriesParent);
        if (!tab) continue;
        std::string picture = i < categoriesIcons.size() ? categoriesIcons[i] : "";
        const auto& kinds = EquipmentData::KindsOf(category);
        const EquipmentControllerExtensions* inventory = screens::Inventory();
        // A tab without a configured picture borrows the icon of the first kind in its category.
        if (picture.empty() && inventory && !kinds.empty()) {
            if (const auto first = inventory->GetEquipmentByType(kinds.front())) picture = first->icon;
        }
        tab->Init(category, i == 0, picture, [this](EquipmentCategory chosen) { ChangeCategory(chosen); });
        categoriesList.emplace_back(tab);
        // Separators go only between tabs, so four tabs get three.
        if (i + 1 < categoriesDict.size() && categoriesSeparator) categoriesSeparator(*categoriesParent);
    }
    isCatsLoaded = true;
    // The first tab is made selected; a shop reopened on another tab marks that one.
    for (const auto& tab : categoriesList) {
        if (tab) tab->SetActive(tab->category == currentCat);
    }
}

void ShopUI::ChangeCategory(EquipmentCategory category) {
    currentCat = category;
    for (const auto& tab : categoriesList) {
        if (tab) tab->SetActive(tab->category == category);
    }
    ClearView();
    LoadCats(CategoriesOf(category));
}

// An unknown tab gets a shared empty list; it is static so that the returned reference stays
// valid.
const std::vector<EquipmentCategory>& ShopUI::CategoriesOf(EquipmentCategory tab) const {
    static const std::vector<EquipmentCategory> kNone;
    const auto it = std::find_if(categoriesDict.begin(), categoriesDict.end(), [tab](const Tab& entry) { return entry.first == tab; });
    return it != categoriesDict.end() ? it->second : kNone;
}

// Gathers the kinds of all given categories before sorting, so gem-priced cards end up last across
// the whole tab, not per category. Without an inventory there are no cards, but the diver's column
// is still refreshed.
void ShopUI::LoadCats(const std::vector<EquipmentCategory>& cats) {
    const EquipmentControllerExtensions* inventory = screens::Inventory();
    std::vector<Descriptor> kinds;
    for (EquipmentCategory category : cats) {
        for (EquipmentType kind : EquipmentData::KindsOf(category)) {
            if (Descriptor descriptor = inventory ? inventory->GetEquipmentByType(kind) : nullptr) kinds.push_back(descriptor);
        }
    }
    if (shopsItemUi && view) {
        for (const Descriptor& kind : CardOrder(kinds)) {
            ShopsItemUI* card = shopsItemUi(*view);
            if (!card) continue;
            const Item own = FirstOfKind(playersEquip, kind->equipmentType);
            // Looks at all of the player's items of the kind, since the worn one need not be the
            // first, which is the one the card gets.
            const bool worn = std::any_of(playersEquip.begin(), playersEquip.end(), [&kind](const Item& item) {
                return item && item->equipmentType == kind->equipmentType && item->eqSer.state == EquipmentState::PutOn;
            });
            card->Init(kind, *this, own == nullptr, worn, own);
            _shopItemUis.emplace_back(card);
        }
    }
    ShowParameters();
    ShowLevel();
    ShowPlayerClothes();
}

// If the manager or the parameters are missing, the previous text stays.
void ShopUI::ShowParameters() {
    if (!playersParams) return;
    const GameManager* manager = GameManager::Instance();
    const PlayerParams* params = manager ? manager->playersParams.get() : nullptr;
    if (!params) return;
    const std::pair<const char*, float> lines[] = {{"Firing range", params->shootingLenght},
                                                   {"Sight radius", params->shootingRadius},
                                                   {"Speed", params->playerSpeed},
                                                   {"Oxygen supply", params->oxygenLevel},
                                                   {"Recharge speed", params->reloadingTime}};
    std::string text;
    // Each label is also its string-table key; a speed of 2.5 gives a line such as "Speed: 2.5".
    for (const auto& [label, value] : lines) text += screens::Localized(label) + ": " + screens::Number(value) + "\n";
    playersParams->text = text;
}

void ShopUI::ShowLevel() {
    const PlayerInfo* record = screens::Record();
    if (!record) return;
    const UserLevelProgress progress = record->DetectUserLevelByExp(record->Experience());
    if (userLevel) userLevel->text = LevelText(progress.level);
    if (userExperience) userExperience->fillAmount = progress.BarFill();
}

// Front pictures are added after the bare body, so later items cover earlier ones. An item may
// have a front part, a back part or both.
void ShopUI::ShowPlayerClothes() {
    for (const Item& item : playersEquip) {
        if (!item || item->eqSer.state != EquipmentState::PutOn) continue;
        if (!item->iconPerson.empty()) CreateEquipView(item->iconPerson);
        if (!item->iconPersonAdditional.empty()) {
            // The part behind the diver, such as the back of a suit or the tank.
            if (engine::Object* back = CreateEquipView(item->iconPersonAdditional)) back->setAsFirstSibling();
        }
    }
}

// Records the picture so that ClearView can remove it. Returns null when the factory or the diver
// view is missing, so callers must check.
engine::Object* ShopUI::CreateEquipView(const std::string& item) {
    if (!personEquipPref || !personView) return nullptr;
    engine::ui::Image* picture = personEquipPref(*personView);
    if (!picture) return nullptr;
    picture->sprite = item;
    personEquipImg.emplace_back(&picture->object());
    return &picture->object();
}

// Handles are tested because an object may already be gone. Emptying both lists afterwards keeps
// the next call from destroying the same objects again. The tabs are left alone, as they are built
// only once.
void ShopUI::ClearView() {
    for (const auto& card : _shopItemUis) {
        if (card) engine().world().destroy(&card->object());
    }
    for (const auto& picture : personEquipImg) {
        if (picture) engine().world().destroy(picture.get());
    }
    _shopItemUis.clear();
    personEquipImg.clear();
}

// Finds only cards of the open tab; a kind from another tab gives null.
ShopsItemUI* ShopUI::CardOf(EquipmentType kind) const {
    for (const auto& card : _shopItemUis) {
        if (card && card->goodPassport1 && card->goodPassport1->equipmentType == kind) return card.get();
    }
    return nullptr;
}

} // namespace game
