/*
 * Builds the scene the shooting tests play in: a diver with camera, inputs, parameters and a
 * speargun, on top of the equipment that LoadingFixture loads. A test places a fish with MakeFish,
 * presses fire through the inputs and steps the engine in fixed frames. What happened is then read
 * from the cycle's state, the recorded popups, followEvents and caught. The constructor's order
 * matters: the record exists before the level loads, the popups before Shooting starts, and the
 * recording listeners come last.
 */
#pragma once

#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/GameManager.h"
#include "game/player/KestrowInputs.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerParams.h"
#include "game/services/PlatformSDKs.h"
#include "game/spearfishing/CatchReports.h"
#include "game/spearfishing/Shooting.h"
#include "game/spearfishing/SpeargunModels.h"
#include "game/ui/PopUpBase.h"
#include "game/ui/PopupManager.h"
#include "game/world/FishNPC.h"
#include "game/world/GameLayers.h"
#include "unit/game/equipment/LoadingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::testing {

// A popup that only remembers what it was asked to show and gives the queue back at once.
class RecordingPopup final : public PopUpBase {
public:
    PopupType kind = PopupType::MiddleTip;
    std::vector<PopUpInfo> shown;

    PopupType GetPopupType() const override { return kind; }
    void onStart() override {}
    void Open(const PopUpInfo& info) override {
        shown.push_back(info);
        RaiseClosed();
    }
    void Close() override {}
    // Open has already reported the popup closed by the time it returns, so there is no time in
    // which it shows.
    bool IsShowing() const override { return false; }
};

// A diver under water at the origin looking along +z through the main camera, with the base
// parameters (range 100, aiming radius 1, reload 1.5 s), a Speargun1 (damage 25) in the hand
// from the shipped catalog, the player's record, and popups that record the tips and catches.
class ShootingFixture : public LoadingFixture {
protected:
    // Fifty frames make one second, so a time checked by counting frames is exact to 0.02 s.
    static constexpr float kDt = 0.02f;

    ShootingFixture() {
        GameLayers::Name(physics.layers());
        SpeargunModels::Register(engine.templates());
        platform = engine.world().create("Platform")->addComponent<PlatformSDKs>();
        // Set before LoadLevel, because playerInfo hands out the address of this record and
        // record() dereferences the pointer unchecked.
        platform->PlayerInfo = std::make_unique<PlayerInfo>();
        record().onInit();
        system->playerInfo = [this] { return &record(); };
        system->LoadLevel();

        manager = engine.world().create("GameManager")->addComponent<GameManager>();
        manager->isUpperWater = false;
        diver = engine.world().create("Player");
        manager->player = diver;
        auto* camera = engine.world().create("Main Camera");
        camera->addComponent<engine::render::Camera>();
        manager->MainCamera = camera;
        params = diver->addComponent<PlayerParams>();
        // With nothing worn there is nothing to add to the base parameters; the callback is in
        // place before ReloadParams works them out.
        params->playerEquipments = [] { return PlayerParams::Items{}; };
        params->ReloadParams();
        manager->playersParams = params;
        inputs = diver->addComponent<Kestrow::KestrowInputs>();
        manager->_input = inputs;
        dive = diver->addComponent<PlayerController>();
        manager->playerController = dive;
        BuildPopups();

        shooting = diver->addComponent<Shooting>();
        shooting->projectile = SpeargunModels::kProjectile;
        manager->Shooting = shooting;
        // Listens before a test can subscribe, so the reports of a catch come ahead of the test's
        // own Caught listener.
        diver->addComponent<CatchReports>()->Listen(shooting->fishCatch);
        shooting->onStart();
        // Set once more after the start calls, so that a test begins under water whatever the
        // set-up did to the flag.
        manager->isUpperWater = false;
        speargun = Create(EquipmentType::Speargun1, pocket());
        Wield(speargun);
        // Subscribed after the gun is in the hand, so events raised during set-up are not
        // recorded.
        follows = Shooting::onPlayerFollow.subscribe([this](bool follow) { followEvents.push_back(follow); });
        catches = Shooting::GetFish.subscribe([this](const Item& person, const Item& fish, int experience) {
            caught.push_back({person, fish, experience, InPocket(fish)});
        });
    }
    // The hook is static and outlives the fixture; left set, one test's rival would go on barring
    // locks in the next.
    ~ShootingFixture() override { Shooting::isRivalTarget = nullptr; }

    PlayerInfo& record() { return *platform->PlayerInfo; }

    // The controller and the shooting cycle each keep their own idea of the gun in hand, so both
    // are told.
    void Wield(const Item& gun) {
        dive->current_equipment = gun;
        shooting->SetHarpoon(gun);
    }

    // A still fish (speed 0) of `health` right in front of the diver, `distance` away.
    FishNPC* MakeFish(float distance, int health = 30) {
        engine::Object* object = engine.world().create("Fish");
        auto* fish = object->addComponent<FishNPC>();
        // Works on a clone, so setting the speed to 0 leaves the catalog's Carp as it was.
        auto kind = std::const_pointer_cast<EquipmentPassport1>(controller().GetEquipmentByType(EquipmentType::Carp))->Clone();
        kind->fishSpeed = 0;
        fish->kind = kind;
        object->addComponent<engine::render::MeshRenderer>(engine::render::MeshKit::sphere(1.0f, 8, 6),
                                                          engine::render::makeMaterial("Standard"));
        object->transform().setPosition({0, 0, distance});
        fish->onStart(GameManager::kSpawnerWaterLevel, nullptr);
        const auto sceneNode = loader().sceneContainer();
        Item item = loader().CreateEquipment(*kind, false, sceneNode.get(), true);
        // Both values are set together, so the fish starts at full health whatever its kind says.
        item->eqSer.healthAmount = item->eqSer.maxHealth = health;
        fish->SetPassport(item);
        // Brings physics up to date with the new position, so a ray cast before the next step
        // finds the fish there.
        physics.syncTransforms();
        return fish;
    }

    bool InPocket(const Item& item) {
        for (const Item& inside : controller().GetEquipmentsFromContainer(pocket().get())) {
            // Compares handles, so this very item is meant and not another fish of the same kind.
            if (inside == item) return true;
        }
        return false;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kDt);
    }
    // Rounds to the nearest whole frame: 1.5 s gives 75 frames, 0.25 s gives 13.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }
    // Frames until the cycle is in `state`, at most `seconds`; the time it took.
    double Until(Shooting::HarpoonState state, double seconds = 5) {
        // Gives 0 when the state is already reached. After a timeout the result is at least
        // `seconds`, so a result below the limit proves that the state was reached; tests compare
        // against the limit for that reason.
        double waited = 0;
        while (shooting->_harpoonState != state && waited < seconds) {
            engine.runFrame(kDt);
            waited += kDt;
        }
        return waited;
    }
    void Fire() {
        inputs->fire = true;
        // The press is a flag on the inputs, so a frame has to run before the cycle can act on it.
        Frames(1);
    }
    std::vector<std::string> Titles(PopupType kind) const {
        std::vector<std::string> titles;
        for (const PopUpInfo& info : (kind == PopupType::MiddleTip ? tips : congratulations)->shown) titles.push_back(info.Title);
        return titles;
    }

    // Bound before the constructor's body runs, which names the layers through it.
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(engine);
    PlatformSDKs* platform = nullptr;
    GameManager* manager = nullptr;
    engine::Object* diver = nullptr;
    PlayerParams* params = nullptr;
    Kestrow::KestrowInputs* inputs = nullptr;
    PlayerController* dive = nullptr;
    Shooting* shooting = nullptr;
    Item speargun;
    RecordingPopup* tips = nullptr;
    RecordingPopup* congratulations = nullptr;
    std::vector<bool> followEvents;
    struct Catch {
        Item person, fish;
        int experience;
        bool fishInPocket;
    };
    std::vector<Catch> caught;

private:
    void BuildPopups() {
        engine::Object* root = engine.world().create("Popups");
        auto* popups = root->addComponent<PopupManager>();
        tips = engine.world().create("Tip", root)->addComponent<RecordingPopup>();
        congratulations = engine.world().create("Catch", root)->addComponent<RecordingPopup>();
        // Both recorders are the same class, so the second gets its kind here, before the manager
        // starts.
        congratulations->kind = PopupType::Congratulation;
        popups->onStart();
        manager->popupManager = popups;
    }

    // Declared after the vectors their callbacks fill, so they are destroyed before them.
    engine::Subscription follows, catches;
};

} // namespace game::testing
