#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::render {
class Camera;
}

namespace game {

enum class CameraInputType { FirstPersonCamera = 0, ThirdPersonCamera = 1 };

// Two cameras, one shown at a time; the camera key swaps them.
class CameraManager final : public engine::Component {
public:
    engine::Handle<engine::render::Camera> primaryCamera;
    engine::Handle<engine::render::Camera> secondaryCamera;
    CameraInputType currentCameraInput = CameraInputType::FirstPersonCamera;
    engine::Handle<engine::render::Camera> activeCamera;

    void awake() override;
    void start() override;
    void update() override;

    void SwapCameras();
};

} // namespace game
