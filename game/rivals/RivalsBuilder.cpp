/*
 * Assembles the tournament's part of the scene in one pass. Templates and sprites are registered
 * first; then the Tournament is created, handed to the manager and given its boat seats. The
 * panels need the UI registry, so they come after it is found, and the HUD's start callback and
 * the side menu entry are connected last.
 */
#include "game/rivals/RivalsBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/rivals/RivalModels.h"
#include "game/rivals/RivalsLayout.h"
#include "game/rivals/ResultView.h"
#include "game/rivals/Tournament.h"
#include "game/ui/GamePlayUI.h"
#include "game/views/UIView.h"
#include "game/world/LakeScenery.h"

#include <array>
#include <string>

namespace game {

namespace {

// Seats 0 to 2 for the rivals, at the stern beside the diver and at the bow past the cabin;
// seat 3 is the diver's own.
const std::array<glm::vec3, 4> kSeats{{
    {-0.35f, 0.85f, -1.7f},
    {0.35f, 0.85f, 1.65f},
    {-0.35f, 0.85f, 1.65f},
    PlayerController::kSeatOffset,
}};

// The seats are children of the boat, so their offsets are local and they move along with it. They
// are appended in the order of kSeats, because the index is what identifies a seat. Without a lake
// or a boat none are added.
void BuildSeats(engine::World& world, Tournament& tournament) {
    LakeScenery* lake = LakeScenery::Find();
    engine::Object* boat = lake ? lake->boat.get() : nullptr;
    if (!boat) return;
    for (std::size_t i = 0; i < kSeats.size(); ++i) {
        engine::Object* seat = world.create("boat_place_" + std::to_string(i), boat);
        seat->transform().setLocalPosition(kSeats[i]);
        tournament.boat_places.push_back(seat);
    }
}

} // namespace

void BuildRivals(engine::World& world, GameManager& manager) {
    engine::Templates& templates = engine::Engine::current().templates();
    RivalModels::Register(templates);
    RivalsLayout::RegisterTemplates(templates);
    RivalsLayout::RegisterSprites();
    auto* tournament = world.create("Tournament")->addComponent<Tournament>();
    // Each bar its own colour and fish, so the four can be told apart at a glance.
    tournament->bgFill = RivalsLayout::BarSprites();
    tournament->bgFishes = {"Icons/Pike", "Icons/Carp", "Icons/Cobia", "Icons/Barracuda"};
    manager.tournament = tournament;
    BuildSeats(world, *tournament);
    UIView* registry = manager.UiView.get();
    // With no registry the tournament and its seats remain, but there are no panels and no start
    // callback.
    if (!registry) return;
    RivalsLayout::BuildStandings(world, *registry, *tournament);
    RivalsLayout::BuildLobby(world, *registry);
    manager.ResultView = RivalsLayout::BuildResults(world, *registry);
    if (GamePlayUI* hud = world.findComponent<GamePlayUI>(true)) {
        // The callback holds a plain pointer, so the Tournament has to outlive its use by the HUD.
        hud->startTournament = [tournament] { tournament->StartTournament(); };
        if (engine::Object* entry = registry->object().findChild("GamePlay/Content/Side Menu/Side Menu Tournament")) {
            tournament->menuEntry = entry;
        }
    }
}

} // namespace game
