#pragma once

#include "game/rivals/NPCController.h"
#include "game/rivals/NPCShooting.h"
#include "game/rivals/ResultView.h"
#include "game/rivals/RivalModels.h"
#include "game/rivals/RivalsLayout.h"
#include "game/rivals/Tournament.h"
#include "game/views/UIView.h"
#include "game/world/FishSpawner.h"
#include "unit/game/spearfishing/ShootingFixture.h"

#include <vector>

namespace game::testing {

// The diver's fixture with the rivals' parts: rival templates, four seats, a tournament with
// its standings panel and result table, and a spawner whose fish the rivals hunt.
class RivalsFixture : public ShootingFixture {
protected:
    RivalsFixture() {
        RivalModels::Register(engine.templates());
        RivalsLayout::RegisterTemplates(engine.templates());
        spawner = engine.world().create("FishSpawner")->addComponent<FishSpawner>();
        manager->fishSpawner = spawner;
        tournament = engine.world().create("Tournament")->addComponent<Tournament>();
        for (int i = 0; i < 4; ++i) {
            engine::Object* seat = engine.world().create("Seat");
            seat->transform().setPosition({static_cast<float>(i) * 2.0f, 51, 0});
            tournament->boat_places.push_back(seat);
        }
        tournament->bgFill = {"a", "b"};
        tournament->bgFishes = {"f"};
        manager->tournament = tournament;
        auto* registry = engine.world().create("Views")->addComponent<UIView>();
        RivalsLayout::BuildStandings(engine.world(), *registry, *tournament);
        results = RivalsLayout::BuildResults(engine.world(), *registry);
        manager->ResultView = results;
        rivalCatches = NPCShooting::GetFish.subscribe([this](const Item& rival, const Item& fish, int) {
            rivalCaught.push_back({rival, fish});
        });
        tournament->onStart();
        Frames(1);
    }

    NPCController* Rival(std::size_t i) const { return manager->npcControllers.at(i).get(); }

    // A still fish of the first lake's kind `at`, in the spawner's list.
    FishNPC* FishAt(glm::vec3 at) {
        FishNPC* fish = MakeFish(0);
        fish->transform().setPosition(at);
        fish->fishSpawner = spawner;
        spawner->fishes.push_back(&fish->object());
        physics.syncTransforms();
        return fish;
    }

    // Lets every rival reach the water and start its hunt.
    void DiveAll() { Seconds(8.1); }

    // A fish item of `weight` and the kind's experience, caught by `holder` (a rival's item).
    Item GiveFish(const Item& holder, float weight) {
        Item fish = Create(EquipmentType::Carp, holder);
        fish->eqSer.fishWeight = weight;
        fish->eqSer.amount = 1;
        return fish;
    }

    std::vector<std::string> StandingNames() const {
        std::vector<std::string> names;
        for (const Mans& entry : tournament->mans) names.push_back(entry.nickName);
        return names;
    }

    // Starts a tournament and lets its start run (the lobby has nothing to open here).
    void StartTournament() {
        tournament->StartTournament();
        Frames(2);
    }

    FishSpawner* spawner = nullptr;
    Tournament* tournament = nullptr;
    ResultView* results = nullptr;
    struct RivalCatch {
        Item rival, fish;
    };
    std::vector<RivalCatch> rivalCaught;
    engine::Subscription rivalCatches;
};

} // namespace game::testing
