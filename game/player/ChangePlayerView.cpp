#include "game/player/ChangePlayerView.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/flow/GameManager.h"

namespace game {

void ChangePlayerView::onStart(int /*levelNum*/) { isInit = true; }

void ChangePlayerView::update() {
    if (!isInit) return;
    const engine::render::Camera* camera = engine::render::Camera::main();
    if (!camera) return;
    const float height = camera->object().transform().position().y;
    // Starting false, a view above the water announces itself on the first frame; a view
    // exactly at the surface announces nothing.
    if (height < GameManager::waterLevel && isUpperWaterVal) {
        isUpperWaterVal = false;
        isUpperWater.raise(false);
    }
    if (height > GameManager::waterLevel && !isUpperWaterVal) {
        isUpperWaterVal = true;
        isUpperWater.raise(true);
    }
}

} // namespace game
