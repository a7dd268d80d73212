/*
 * Fills the lobby panel and decides when it may be left. Show collects the items of the player and
 * the rivals, then starts FillTable, which adds their rows over time while a loading popup is up.
 * The start button is enabled when that routine ends, and its click goes through CloseView to the
 * view registry. Hide may come at any moment, so it also cleans up after a list that is still
 * filling.
 */
#include "game/rivals/LobbyView.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/flow/GameManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/player/PlayerController.h"
#include "game/rivals/LobbyItemUI.h"
#include "game/rivals/NPCController.h"
#include "game/rivals/NumberText.h"
#include "game/rivals/RivalsText.h"
#include "game/ui/PopupManager.h"
#include "game/views/UIView.h"

namespace game {

std::string LobbyView::MembersText(int shown, int total) {
    return std::to_string(shown) + " <#b3bedb>/</color> " + std::to_string(total);
}

// An empty item counts as 0, so ratings 10, none and 2.5 add up to 12.5.
float LobbyView::RatingSum(const std::vector<Item>& fishers) {
    float sum = 0;
    for (const Item& fisher : fishers) sum += fisher ? fisher->eqSer.playerRating : 0.0f;
    return sum;
}

// The registry is kept as a plain pointer, so it must outlive this view. Until Init has run,
// CloseView does nothing.
void LobbyView::Init(UIView& registry) {
    uiView = &registry;
    EquipmentSystem* equipment = EquipmentSystem::Instance();
    _controllerExtensions = equipment ? equipment->equipmentControllerExt.get() : nullptr;
}

void LobbyView::Show() {
    if (engine::Object* panel = content.get()) panel->setActive(true);
    // Hide leaves the rows in place, so those of an earlier showing are removed here.
    DestroyRows();
    const GameManager* manager = GameManager::Instance();
    std::vector<Item> fishers;
    const PlayerController* diver = manager ? manager->playerController.get() : nullptr;
    // The player's item is held weakly. When it is gone, the name and rating stay blank and the
    // list holds rivals alone.
    const Item person = diver ? diver->person.lock() : nullptr;
    if (person) fishers.push_back(person);
    if (manager) {
        for (const auto& rival : manager->npcControllers) {
            if (const NPCController* controller = rival.get(); controller && controller->pass) fishers.push_back(controller->pass);
        }
    }
    RivalsText::Set(playersName, person ? person->eqSer.playerName : std::string());
    RivalsText::Set(playersRating, person ? NumberText::Plain(person->eqSer.playerRating) : std::string());
    if (engine::ui::Button* start = startBtn.get()) {
        // Each showing adds a listener. Without this, one click would call CloseView once for
        // every time the lobby was shown.
        start->onClick.removeAllListeners();
        start->onClick.addListener([this] { CloseView(); });
        start->interactable = false;
    }
    RivalsText::Set(title1, RivalsText::Localized("Searching for players"));
    RivalsText::Set(title2, "");
    // Shown again while still filling: the old list stops first.
    stopRoutine(filling_);
    filling_ = startRoutine(FillTable(fishers));
    if (manager && manager->popupManager) {
        manager->popupManager->Add(PopupManager::Build(PopupType::LoadingPopup)
                                       .AddTitle(RivalsText::Localized("Searching for players"))
                                       .AddBody(RivalsText::Localized("Search for players desc")));
    }
    // The sum of the listed ratings: what the whole field is worth.
    totalCatchSum = RatingSum(fishers);
    RivalsText::Set(totalRating, NumberText::Plain(totalCatchSum));
}

// Takes the list by value because the routine outlives the Show call that built it. With an empty
// list it goes straight to closing the popup and enabling the button.
engine::Routine LobbyView::FillTable(std::vector<Item> fishers) {
    const int total = static_cast<int>(fishers.size());
    for (int i = 0; i < total; ++i) {
        const Item& fisher = fishers[static_cast<std::size_t>(i)];
        engine::Object* row = container ? engine().templates().instantiate(lobbyItemPref, container.get()) : nullptr;
        if (LobbyItemUI* item = row ? row->getComponent<LobbyItemUI>() : nullptr) {
            item->Init(fisher ? fisher->icon : std::string(), fisher ? fisher->eqSer.playerName : std::string(),
                       fisher ? fisher->eqSer.playerRating : 0.0f);
            lobbyItems.push_back(item);
        }
        // The count moves on even when no row could be made, so it still ends at the total.
        RivalsText::Set(membersCnt, MembersText(i + 1, total));
        // No pause follows the last row: six participants mean five pauses, 2.5 to 10 seconds in
        // all with the default limits.
        if (i + 1 < total) co_await engine::seconds(engine().random().range(rowPauseMin, rowPauseMax));
    }
    const GameManager* manager = GameManager::Instance();
    if (manager && manager->popupManager) manager->popupManager->Close(PopupType::LoadingPopup);
    RivalsText::Set(title1, RivalsText::Localized("List of players"));
    RivalsText::Set(title2, RivalsText::Localized("Press the start"));
    if (engine::ui::Button* start = startBtn.get()) start->interactable = true;
}

void LobbyView::DestroyRows() {
    for (const auto& row : lobbyItems) {
        // Destroys the row's whole object, not just its component; a row that is already gone
        // yields null and is passed over.
        if (LobbyItemUI* item = row.get()) engine().world().destroy(&item->object());
    }
    lobbyItems.clear();
}

void LobbyView::Hide() {
    // Closed before the list was full: the search popup goes with it.
    if (filling_.running()) {
        const GameManager* manager = GameManager::Instance();
        if (manager && manager->popupManager) manager->popupManager->Close(PopupType::LoadingPopup);
    }
    stopRoutine(filling_);
    if (engine::Object* panel = content.get()) panel->setActive(false);
}

void LobbyView::CloseView() {
    if (uiView) uiView->HideView(EquipViewTypes::Lobby);
}

} // namespace game
