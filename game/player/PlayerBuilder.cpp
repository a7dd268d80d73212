#include "game/player/PlayerBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "game/flow/GameManager.h"
#include "game/player/BasicRigidBodyPush.h"
#include "game/player/CameraManager.h"
#include "game/player/ChangePlayerView.h"
#include "game/player/ClothesController.h"
#include "game/player/DiverOutfitBinding.h"
#include "game/player/DiverModel.h"
#include "game/player/KestrowInputs.h"
#include "game/player/KestrowPlayerInput.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerGotoBoat.h"
#include "game/player/PlayerHealthLayout.h"
#include "game/player/PlayerParams.h"
#include "game/player/PlayerTrigger.h"
#include "game/player/PlayersAreaComponent.h"
#include "game/player/SwimmerHeading.h"
#include "game/player/ThirdPersonController.h"
#include "game/world/GameLayers.h"
#include "game/world/LakeScenery.h"

namespace game {

namespace {
// The camera target sits at the diver's shoulders; the follow camera trails it.
constexpr glm::vec3 kCameraTargetOffset{0, 0.6f, 0};

// The diver's own eyes: the camera the camera key swaps to.
engine::render::Camera* BuildEyeCamera(engine::World& world, engine::Object* diver, LakeScenery* lake) {
    engine::Object* eye = world.create("Eye Camera", diver);
    eye->transform().setLocalPosition({0, 0.7f, 0.3f});
    auto* camera = eye->addComponent<engine::render::Camera>();
    camera->fieldOfView = 60;
    if (lake) lake->AddUnderwaterLook(*eye);
    eye->setActive(false);
    return camera;
}

void BuildSwimming(engine::World& world, engine::Object* diver, GameManager& manager) {
    auto* mover = diver->addComponent<engine::CharacterMover>();
    mover->radius = 0.35f;
    mover->height = 1.6f;
    mover->rebuild();
    // The cameras' water probes are no obstacle.
    mover->collisionMask = engine::PhysicsLayers::kDefaultRaycastMask;
    auto* inputs = diver->addComponent<Kestrow::KestrowInputs>();
    // The on-screen controls need a free pointer.
    inputs->cursorLocked = false;
    manager._input = inputs;
    diver->addComponent<Kestrow::KestrowPlayerInput>();
    auto* controller = diver->addComponent<Kestrow::ThirdPersonController>();
    engine::Object* target = world.create("PlayerCameraRoot", diver);
    target->transform().setLocalPosition(kCameraTargetOffset);
    controller->CameraTarget = target;
    // Swimming starts when the dive from the boat is over.
    controller->setEnabled(false);
    diver->addComponent<BasicRigidBodyPush>();
    // Kinematic, since the capsule mover moves the diver, but a body all the same, so that
    // trigger volumes (the water, containers) notice the diver.
    diver->addComponent<engine::RigidBody>()->setKinematic(true);
    diver->addComponent<PlayerGotoBoat>()->thirdPerson = controller;
}
// The interaction volume round the diver, with a body of its own so that still containers
// and rivals are noticed, and the bindings that dress both figures.
void BindOutfit(engine::World& world, engine::Object* diver, PlayerController& dive) {
    engine::Object* reach = world.create("Player Trigger", diver);
    auto* volume = reach->addComponent<engine::SphereCollider>(PlayerTrigger::kRadius);
    volume->setTrigger(true);
    // The lake floor under the diver holds nothing to interact with.
    volume->excludeLayers = engine::PhysicsLayers::bit(GameLayers::kPlane);
    reach->addComponent<engine::RigidBody>()->setKinematic(true);
    auto* binding = diver->addComponent<DiverOutfitBinding>();
    binding->trigger = reach->addComponent<PlayerTrigger>();
    binding->playerController = &dive;
    for (const engine::Object* figure : {dive.skin.get(), dive.swimmer.get()}) {
        binding->figures.emplace_back(figure->getComponentInChildren<ClothesController>(true));
    }
    auto* zones = dive.swimmer->getComponentInChildren<PlayersAreaComponent>(true);
    binding->bodyZones = zones;
    binding->bodyZonesAnimator = zones->object().getComponent<engine::Animator>();
}
} // namespace

void BuildPlayer(engine::World& world, GameManager& manager) {
    LakeScenery* lake = world.findComponent<LakeScenery>(true);
    engine::Object* diver = world.create("Player");
    diver->setTag("Player");
    manager.player = diver;
    manager.playersParams = diver->addComponent<PlayerParams>();
    BuildSwimming(world, diver, manager);
    auto* dive = diver->addComponent<PlayerController>();
    dive->boat = lake ? lake->boat : engine::Handle<engine::Object>();
    dive->cameraTarget = diver->getComponent<Kestrow::ThirdPersonController>()->CameraTarget;
    dive->skin = BuildSeatedDiver(world, diver);
    dive->swimmer = BuildSwimmingDiver(world, diver);
    dive->swimmer->getComponent<SwimmerHeading>()->swimmer = diver->getComponent<Kestrow::ThirdPersonController>();
    dive->swimmer->setActive(false);
    manager.playerController = dive;
    dive->SeatOnBoat();
    BindOutfit(world, diver, *dive);

    engine::Object* view = world.create("Player View");
    manager.ChangePlayerView = view->addComponent<ChangePlayerView>();
    auto* cameras = view->addComponent<CameraManager>();
    if (lake && lake->mainCamera) {
        manager.MainCamera = lake->mainCamera;
        cameras->primaryCamera = lake->mainCamera->getComponent<engine::render::Camera>();
        auto* follow = lake->mainCamera->addComponent<engine::render::FollowCamera>();
        follow->target = diver->getComponent<Kestrow::ThirdPersonController>()->CameraTarget;
        follow->setEnabled(false);
        manager._followCamera = follow;
    }
    cameras->secondaryCamera = BuildEyeCamera(world, diver, lake);
    cameras->activeCamera = cameras->primaryCamera;
    BuildPlayerHealth(world, manager);
}

} // namespace game
