/*
 * Wires the tutorial to the game's events. BuildTutorial installs the hooks on
 * TutorialOnEquipChange, then creates the object that carries the tutorial and its companion and
 * hands the tutorial to the manager. Connect is one of those hooks: it subscribes a companion to
 * the events and returns the subscriptions. Events that carry an item pass through Describe, so
 * the companion receives type and category names instead of the item.
 */
#include "game/flow/TutorialEvents.h"

#include "game/equipment/EquipmentCategory.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentType.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerHealth.h"
#include "game/progress/tutorial/Tutorial.h"
#include "game/progress/tutorial/TutorialOnEquipChange.h"
#include "game/rivals/ResultView.h"
#include "game/rivals/Tournament.h"
#include "game/screens/FishItemUI.h"
#include "game/screens/FishPocketUI.h"
#include "game/screens/LakesItemUI.h"
#include "game/screens/ShopsItemUI.h"
#include "game/spearfishing/Shooting.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

namespace {

// A null item is described as "None" twice, so a handler gets usable text even when the event
// carries no item.
TutorialItem Describe(const std::shared_ptr<const EquipmentPassport1>& item) {
    if (!item) return {"None", "None"};
    return {std::string(EquipmentTypeName(item->equipmentType)), std::string(EquipmentCategoryName(item->equipmentCategory))};
}

// Every handler captures the companion by reference, so none may run after the companion is
// destroyed.
std::vector<engine::Subscription> Connect(TutorialOnEquipChange& companion) {
    std::vector<engine::Subscription> subscriptions;
    const auto add = [&subscriptions](engine::Subscription subscription) { subscriptions.push_back(std::move(subscription)); };
    // The event's first argument and its integer are dropped; only the fish reaches the companion.
    add(Shooting::GetFish.subscribe([&companion](const auto&, const auto& fish, int) { companion.GetFish(Describe(fish)); }));
    add(ShopsItemUI::BuyItem.subscribe([&companion](const auto& item) { companion.BuyItem(Describe(item)); }));
    add(FishItemUI::SellFish.subscribe([&companion](const auto& fish) { companion.SellFish(Describe(fish)); }));
    add(FishPocketUI::SellFish.subscribe([&companion](const auto& fish) { companion.SellFish(Describe(fish)); }));
    add(LakesItemUI::OpenLocation.subscribe([&companion](const auto& location) { companion.OpenLocation(Describe(location)); }));
    add(PlayerHealth::AirSupply.subscribe([&companion] { companion.AirSupply(); }));
    add(Tournament::TournamentStart.subscribe([&companion] { companion.TournamentStart(); }));
    add(ResultView::TournamentFinished.subscribe([&companion](int place) { companion.TournamentFinished(place); }));
    return subscriptions;
}

} // namespace

void BuildTutorial(engine::World& world, GameManager& manager) {
    // The hooks are static, so they are shared by all companions. They are set before addComponent
    // so that they are in place however early the new component reads them.
    TutorialOnEquipChange::connectGameEvents = Connect;
    TutorialOnEquipChange::isKindName = [](std::string_view name) { return EquipmentTypeFromName(name).has_value(); };
    TutorialOnEquipChange::isCategoryName = [](std::string_view name) { return EquipmentCategoryFromName(name).has_value(); };
    engine::Object* object = world.create("Tutorial");
    auto* tutorial = object->addComponent<Tutorial>();
    tutorial->companion = object->addComponent<TutorialOnEquipChange>();
    manager.Tutorial = tutorial;
}

} // namespace game
