/*
 * Fills one row of the lakes screen from a location's descriptor and carries out the trip when the
 * row is used. Init works out the row's marks from the player's level and held items, then paints
 * it in the matching colours. Call takes the gold, loads the lake, announces it, adds it to the
 * inventory if it isn't held yet and hides the menu and lakes views.
 */
#include "game/screens/LakesItemUI.h"

#include "game/equipment/EquipmentPassport1.h"
#include "game/flow/GameManager.h"
#include "game/progress/PlayerInfo.h"
#include "game/screens/LakesUI.h"
#include "game/screens/ScreenServices.h"
#include "game/views/UIView.h"
#include "game/world/Level.h"

#include <string>

namespace game {

namespace {
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

engine::ui::Image* RowPicture(const engine::Handle<engine::ui::Button>& button) {
    return button ? button->object().getComponent<engine::ui::Image>() : nullptr;
}
} // namespace

// The first location counts as done even when it isn't held. Level 3 against a minimum of 5 with
// the lake held gives locked and done together, and available() is then false.
LakesItemUI::Marks LakesItemUI::MarksFor(int userLevel, int minLevel, bool held, bool isFirstLocation) {
    return {userLevel < minLevel, held || isFirstLocation};
}

void LakesItemUI::Init(const Descriptor& pass, LakesUI& _lakesUi) {
    _passport1 = pass;
    lakesUi = &_lakesUi;
    if (!pass) return;
    if (title) title->text = pass->GetTitle();
    if (price) price->text = std::to_string(pass->goldPrice);
    if (level) level->text = std::to_string(pass->minLevel);
    if (num) num->text = std::to_string(pass->locationId + 1);
    if (btn) {
        btn->onClick.removeAllListeners();
        btn->onClick.addListener([this] { Call(); });
    }
    DisableAll();

    // Read once, before the first Paint. On a later Init the row may already wear its available or
    // done colours, which would otherwise be stored as the locked look.
    if (!lockedLook_) {
        const engine::ui::Image* row = RowPicture(btn);
        lockedLook_ = Look{row ? row->color : kWhite, rightBG ? rightBG->color : kWhite, title ? title->color : kWhite,
                           price ? price->color : kWhite};
    }
    const PlayerInfo* record = screens::Record();
    const Marks marks = MarksFor(record ? record->UserLevel() : 0, pass->minLevel, screens::HoldsKind(pass->equipmentType), pass->equipmentType == EquipmentType::Location1);

    // The locked look goes on first as a base and later states paint over it. Done comes last, so
    // a held lake above the player's level shows the done colours although its button stays
    // disabled.
    Paint(*lockedLook_);
    if (marks.locked && locked) locked->setActive(true);
    if (!marks.locked) Paint({colorAvailiable, colorAvailRight, kWhite, kWhite});
    if (marks.done) {
        if (done) done->setActive(true);
        Paint({colorDone, colorDoneRight, kWhite, kWhite});
    }
    if (marks.available() && availiable) availiable->setActive(true);
    isAvailiable = marks.available();
    // A lake above the player's level stays shut; travel itself checks only the gold.
    if (btn) btn->interactable = !marks.locked;
}

void LakesItemUI::Paint(const Look& look) {
    if (engine::ui::Image* row = RowPicture(btn)) row->color = look.row;
    if (rightBG) rightBG->color = look.sides;
    if (leftBG) leftBG->color = look.sides;
    if (title) title->color = look.title;
    if (price) price->color = look.price;
}

void LakesItemUI::DisableAll() {
    for (const auto& mark : {availiable, locked, done}) {
        if (mark) mark->setActive(false);
    }
}

// Reached from the row's button and from LakesUI::GoTo. Gold equal to the price is enough, and
// with too little nothing is changed.
void LakesItemUI::Call() {
    PlayerInfo* record = screens::Record();
    if (!record || !_passport1) return;
    if (record->Gold() < _passport1->goldPrice) {
        screens::ShowNotEnoughCoins();
        return;
    }
    // Widened before the sign is flipped, so the negation can't overflow.
    record->AddGold(-static_cast<std::int64_t>(_passport1->goldPrice));
    const GameManager* manager = GameManager::Instance();
    if (Level* lake = manager ? manager->Level.get() : nullptr) {
        lake->UnloadLevel();
        lake->LoadLevel(_passport1->locationId);
    }
    // Listeners run after the gold is taken but before the lake is added to the inventory.
    OpenLocation.raise(_passport1);
    // Repeat trips pay again but never fill the pocket with copies of the lake.
    EquipmentControllerExtensions* inventory = screens::Inventory();
    if (inventory && !screens::HoldsKind(_passport1->equipmentType)) inventory->CraftOrCreateEquipment(*_passport1);
    if (UIView* views = screens::Views()) {
        views->HideView(EquipViewTypes::Menu);
        views->HideView(EquipViewTypes::Lakes);
    }
}

} // namespace game
