/*
 * Steers the diver towards a target object frame by frame. GotoBoat stores the target and input
 * and raises isMoving; update first tests the reasons to stop, then turns the body and passes a
 * camera-relative direction to the swimming controller. A stop is final until GotoBoat is called
 * again.
 */
#include "game/player/PlayerGotoBoat.h"

#include "game/flow/GameManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/player/KestrowInputs.h"
#include "game/player/ThirdPersonController.h"
#include "game/ui/PopupManager.h"

#include <glm/glm.hpp>

#include <cmath>

namespace game {

namespace {
// Compared with a dot product, so 0.01 means a look input of length 0.1.
constexpr float kLookDeadZone = 0.01f; // squared
constexpr float kNoMove = 1e-10f;      // squared

std::string TipText() {
    const LocalizationManager* localization = LocalizationManager::Instance();
    return localization ? localization->GetLocalizedValue(PlayerGotoBoat::kTipKey) : PlayerGotoBoat::kTipKey;
}
} // namespace

void PlayerGotoBoat::GotoBoat(engine::Object& boat) {
    target = &boat;
    _input = object().getComponent<Kestrow::KestrowInputs>();
    isMoving = true;
    const GameManager* manager = GameManager::Instance();
    if (PopupManager* popups = manager ? manager->popupManager.get() : nullptr) {
        popups->Add(PopupManager::Build(PopupType::MiddleTip).AddTitle(TipText()));
    }
}

void PlayerGotoBoat::update() {
    if (!isMoving) return;
    const Kestrow::KestrowInputs* input = _input.get();
    const engine::Object* boat = target.get();
    Kestrow::ThirdPersonController* swimmer = thirdPerson.get();
    engine::Transform& body = object().transform();
    // The height counts too: 5 across and 7 down is about 8.6, still beyond kArrivedDistance.
    const glm::vec3 offset = boat ? boat->transform().position() - body.position() : glm::vec3(0.0f);
    const bool steered = input && (glm::dot(input->look, input->look) >= kLookDeadZone ||
                                   glm::dot(input->move, input->move) >= kNoMove);
    if (!boat || !swimmer || steered || glm::length(offset) <= kArrivedDistance) {
        isMoving = false;
        return;
    }
    // With x first, 0 degrees faces +z and 90 faces +x.
    const float heading = glm::degrees(std::atan2(offset.x, offset.z));
    body.setEulerAngles({0.0f, heading, 0.0f});
    // The swimmer steers relative to the camera's heading; turn the offset into that frame
    // so the diver heads for the boat whichever way the camera looks.
    const engine::Object* camera = swimmer->_mainCamera.get();
    const float cameraYaw = glm::radians(camera ? camera->transform().eulerAngles().y : 0.0f);
    // With the boat at +x, 10 away, and the camera yaw at 90 degrees, this gives (0, 10): straight
    // ahead.
    const glm::vec2 towards(offset.x * std::cos(cameraYaw) - offset.z * std::sin(cameraYaw),
                            offset.x * std::sin(cameraYaw) + offset.z * std::cos(cameraYaw));
    swimmer->Move(towards);
}

} // namespace game
