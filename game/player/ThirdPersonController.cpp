/*
 * Turns input into swimming and camera motion. Each update announces input, then handles rise and
 * sink before the horizontal move, because a held button clears the move and look values that
 * later steps read. The camera target turns in lateUpdate with whatever look input remains. While
 * the speargun's follow event keeps isPlayerFollow set, both stop; when it ends, the camera's
 * current angles are copied back so the view goes on from where it points.
 */
#include "game/player/ThirdPersonController.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterMover.h"
#include "game/flow/GameManager.h"
#include "game/player/ISpeargun.h"
#include "game/player/KestrowInputs.h"
#include "game/player/PlayerParams.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/FAnalytics.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace game::Kestrow {

namespace {
// Compared with a squared length, so input shorter than 0.00001 counts as none.
constexpr float kZeroInput = 1e-10f;
constexpr float kAnalyticsMoveDistance = 30.0f;
constexpr float kAnalyticsLookAngle = 50.0f;
constexpr float kRiseHeadroom = 2.0f; // the rise stops this far above the surface

bool IsZero(glm::vec2 v) { return glm::dot(v, v) < kZeroInput; }

// The flag is the caller's own member, so each component tries an event at most once.
void LogOnce(bool& sent, const char* event) {
    if (sent) return;
    sent = true;
    if (FAnalytics* analytics = FAnalytics::Instance()) analytics->LogEvent(event, AnalyticsEvents::kNoParameter, 0, false);
}
} // namespace

void ThirdPersonController::start() {
    // A camera assigned beforehand is kept.
    if (!_mainCamera) _mainCamera = object().world().findWithTag("MainCamera");
    _controller = object().getComponent<engine::CharacterMover>();
    _input = object().getComponent<KestrowInputs>();
    isInit = true;
}

void ThirdPersonController::awake() {
    listenWhileEnabled(PlayerParams::UpdateParams, [this] { UpdateParams(); });
    listenWhileEnabled(ISpeargun::onPlayerFollow, [this](bool follow) { OnPlayerFollow(follow); });
}

// Enabling also takes the current speed: a change made while disabled is not missed, and the
// diver never swims at the initial zero.
void ThirdPersonController::onEnable() { UpdateParams(); }

void ThirdPersonController::UpdateParams() {
    const GameManager* manager = GameManager::Instance();
    // Without a manager or parameters the previous speed stays.
    if (const PlayerParams* params = manager ? manager->playersParams.get() : nullptr) MoveSpeed = params->playerSpeed;
}

void ThirdPersonController::OnPlayerFollow(bool follow) {
    if (follow) {
        isPlayerFollow = true;
        return;
    }
    if (const engine::Object* camera = _mainCamera.get()) {
        const glm::vec3 angles = camera->transform().eulerAngles();
        float pitch = angles.x;
        // Brings an upward pitch back below zero: 340 becomes -20, which fits the limits, where
        // 340 itself would be clamped to TopClamp.
        if (pitch > 300.0f) pitch -= 360.0f;
        _cameraTargetPitch = ClampAngle(pitch, BottomClamp, TopClamp);
        _cameraTargetYaw = ClampAngle(angles.y, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
    }
    isPlayerFollow = false;
}

// Takes off or adds a single turn before clamping: 400 becomes 40, but 800 becomes 440. Yaw
// callers pass the whole float range as limits, so for them only this wrap has an effect.
float ThirdPersonController::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

float ThirdPersonController::DeltaTime() const { return engine::Engine::current().clock().deltaTime(); }

void ThirdPersonController::update() {
    KestrowInputs* input = _input.get();
    if (!isInit || !input) return;
    // Raised ahead of the follow check, so listeners hear of input even while the diver's own
    // movement is held.
    if (!IsZero(input->move) || !IsZero(input->look) || input->moveUp || input->moveDown) playerMove.raise();
    if (isPlayerFollow) return;
    MoveUpAndDown();
    Move(input->move);
}

void ThirdPersonController::lateUpdate() {
    if (isInit && _input && !isPlayerFollow) CameraRotation();
}

void ThirdPersonController::MoveUpAndDown() {
    KestrowInputs& input = *_input;
    engine::Transform& body = object().transform();
    const glm::vec3 angles = body.eulerAngles();
    // Rise is tested first and wins when both buttons are held.
    if (input.moveUp) {
        // Rising or sinking overrides steering.
        input.move = glm::vec2(0.0f);
        input.look = glm::vec2(0.0f);
        // With the surface at 0 the diver climbs while below 2; from there the vertical speed is
        // zero though the button is still held.
        if (body.position().y - kRiseHeadroom < GameManager::waterLevel) {
            _verticalVelocity = VerticalSpeed;
            body.setEulerAngles({kRisePitch, angles.y, angles.z});
        } else {
            _verticalVelocity = 0;
        }
        moveUp = true;
    } else if (input.moveDown) {
        input.move = glm::vec2(0.0f);
        input.look = glm::vec2(0.0f);
        moveDown = true;
        _verticalVelocity = -VerticalSpeed;
    } else {
        moveDown = false;
        // moveUp remembers that the rise pitched the body, so it is levelled once, on the first
        // frame with neither button held.
        if (moveUp) {
            moveUp = false;
            body.setEulerAngles({0.0f, angles.y, angles.z});
        }
        _verticalVelocity = 0;
    }
}

void ThirdPersonController::Move(glm::vec2 move) {
    engine::CharacterMover* mover = _controller.get();
    if (!mover) return;
    const float targetSpeed = IsZero(move) ? 0.0f : MoveSpeed;
    // Without input the last heading is kept, so _targetRotation does not snap back to the camera.
    if (!IsZero(move)) {
        const float cameraYaw = _mainCamera ? _mainCamera->transform().eulerAngles().y : 0.0f;
        // The arguments are x then y, so the angle is measured from forward: a stick pushed right
        // gives 90, and with the camera at yaw 30 the heading is 120.
        _targetRotation = glm::degrees(std::atan2(move.x, move.y)) + cameraYaw;
    }
    const float heading = glm::radians(_targetRotation);
    const glm::vec3 direction(std::sin(heading), 0.0f, std::cos(heading));
    const float dt = DeltaTime();
    // Horizontal and vertical travel go into one call, both scaled by the frame time.
    mover->move(direction * (targetSpeed * dt) + glm::vec3(0.0f, _verticalVelocity * dt, 0.0f));
    if (glm::length(object().transform().position()) > kAnalyticsMoveDistance) LogOnce(AnaliticMoveDist, AnalyticsEvents::kPlayerMove);
}

void ThirdPersonController::CameraRotation() {
    const KestrowInputs& input = *_input;
    // Makes turning independent of frame rate: 1 for a 0.01 s frame, 2 for 0.02 s. At the default
    // RotationSpeed of 0.01, a look value of 60 turns 60 degrees a second.
    const float multiplier = DeltaTime() / 0.01f;
    _cameraTargetYaw += input.look.x * multiplier * RotationSpeed;
    _cameraTargetPitch += input.look.y * multiplier * RotationSpeed;
    _cameraTargetYaw = ClampAngle(_cameraTargetYaw, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
    _cameraTargetPitch = ClampAngle(_cameraTargetPitch, BottomClamp, TopClamp);
    engine::Object* target = CameraTarget.get();
    if (!target) return;
    // Sets world angles, not local ones, so the pitch given to the body while rising does not tilt
    // the view.
    target->transform().setEulerAngles({_cameraTargetPitch + CameraAngleOverride, _cameraTargetYaw, 0.0f});
    const glm::vec3 angles = target->transform().eulerAngles();
    if (std::abs(angles.x) > kAnalyticsLookAngle || std::abs(angles.y) > kAnalyticsLookAngle) {
        LogOnce(AnaliticRotation, AnalyticsEvents::kPlayerLook);
    }
}

} // namespace game::Kestrow
