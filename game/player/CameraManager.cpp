/*
 * Keeps one of two cameras active and swaps them on a key press. The primary is chosen in awake
 * and shown in start; after that SwapCameras moves activeCamera along with the visible object, and
 * CameraUnderwater reads it to find the blur of the current view.
 */
#include "game/player/CameraManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "game/player/CameraUnderwater.h"

namespace game {

void CameraManager::awake() { activeCamera = primaryCamera; }

void CameraManager::start() {
    if (engine::render::Camera* primary = primaryCamera.get()) primary->object().setActive(true);
}

void CameraManager::update() {
    if (engine::Engine::current().input().pressed(engine::Key::SwapCamera)) SwapCameras();
}

void CameraManager::SwapCameras() {
    engine::render::Camera* leaving = activeCamera.get();
    engine::render::Camera* next = leaving == primaryCamera.get() ? secondaryCamera.get() : primaryCamera.get();
    // With either camera missing nothing changes, so the one shown is not switched off without a
    // replacement.
    if (!leaving || !next) return;
    // The camera left behind forgets its water, so it starts from the right look when shown again.
    if (auto* look = leaving->object().getComponent<CameraUnderwater>()) look->ResetCamera();
    leaving->object().setActive(false);
    next->object().setActive(true);
    activeCamera = next;
    currentCameraInput = currentCameraInput == CameraInputType::FirstPersonCamera ? CameraInputType::ThirdPersonCamera
                                                                                   : CameraInputType::FirstPersonCamera;
}

} // namespace game
