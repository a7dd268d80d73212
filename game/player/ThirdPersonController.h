#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <glm/vec2.hpp>

#include <limits>

namespace engine {
class CharacterMover;
}

namespace game::Kestrow {

class KestrowInputs;

// Swimming under water: the joystick moves the diver relative to the camera's heading at a
// fixed speed, the rise and sink buttons lift or lower it at a fixed speed (pitched nose-up
// while rising), and the look input turns the camera target the follow camera trails.
class ThirdPersonController final : public engine::Component {
public:
    float MoveSpeed = 0; // the diver's playerSpeed, copied whenever it changes
    float RotationSpeed = 0.01f;
    float VerticalSpeed = 16.0f;
    float TopClamp = 70.0f;
    float BottomClamp = -30.0f;
    float CameraAngleOverride = 0.0f;
    static constexpr float kRisePitch = -60.0f;

    engine::Handle<engine::Object> CameraTarget;

    float _cameraTargetYaw = 0;
    float _cameraTargetPitch = 0;
    float _targetRotation = 0;
    float _verticalVelocity = 0;

    bool moveDown = false;
    bool moveUp = false;
    bool isPlayerFollow = false;
    bool isInit = false;
    bool AnaliticRotation = false;
    bool AnaliticMoveDist = false;

    engine::Handle<engine::Object> _mainCamera;

    // Movement or look input this frame; nothing in the game listens yet. Class-wide: input
    // moves only the player; rivals are steered by their own brain.
    static inline engine::Event<> playerMove;

    void start() override;
    void awake() override;
    void onEnable() override;
    void update() override;
    void lateUpdate() override;

    void UpdateParams();
    void OnPlayerFollow(bool follow);
    // One step of horizontal swimming plus the current rise or sink.
    void Move(glm::vec2 move);
    static float ClampAngle(float angle, float min, float max);

private:
    void MoveUpAndDown();
    void CameraRotation();
    float DeltaTime() const;

    engine::Handle<engine::CharacterMover> _controller;
    engine::Handle<KestrowInputs> _input;
};

} // namespace game::Kestrow
