#include "game/player/PlayerBuilder.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/flow/GameManager.h"
#include "game/player/CameraManager.h"
#include "game/player/ChangePlayerView.h"
#include "game/player/PlayerParams.h"
#include "game/world/LakeScenery.h"

namespace game {

namespace {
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
} // namespace

void BuildPlayer(engine::World& world, GameManager& manager) {
    LakeScenery* lake = world.findComponent<LakeScenery>(true);
    engine::Object* diver = world.create("Player");
    diver->setTag("Player");
    manager.player = diver;
    manager.playersParams = diver->addComponent<PlayerParams>();

    engine::Object* view = world.create("Player View");
    manager.ChangePlayerView = view->addComponent<ChangePlayerView>();
    auto* cameras = view->addComponent<CameraManager>();
    if (lake && lake->mainCamera) {
        manager.MainCamera = lake->mainCamera;
        cameras->primaryCamera = lake->mainCamera->getComponent<engine::render::Camera>();
    }
    cameras->secondaryCamera = BuildEyeCamera(world, diver, lake);
    cameras->activeCamera = cameras->primaryCamera;
}

} // namespace game
