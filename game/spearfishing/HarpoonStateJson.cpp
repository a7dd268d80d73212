/*
 * Gives automation scripts a view of the spearfishing state and two debug commands to set a scene
 * up. HarpoonState and HelpState look everything up from the GameManager at each call and answer a
 * JSON null when a link in that chain is absent. SetDurability and PlaceFishAhead check their
 * arguments before they change anything; they return an error text on failure and nullopt on
 * success. The two Add functions at the end register them.
 */
#include "game/spearfishing/HarpoonStateJson.h"

#include "engine/automation/Automation.h"
#include "engine/automation/Script.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/JsonValue.h"
#include "engine/anim/Animator.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/flow/GameManager.h"
#include "game/progress/DebugActions.h"
#include "game/player/PlayerController.h"
#include "game/spearfishing/HelpView.h"
#include "game/spearfishing/Shooting.h"
#include "game/spearfishing/SpeargunAnimator.h"
#include "game/views/UIView.h"
#include "game/world/FishNPC.h"
#include "game/world/FishSpawner.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace game {

namespace {

using Json = nlohmann::ordered_json;

Json HarpoonState() {
    const GameManager* manager = GameManager::Instance();
    const Shooting* speargun = manager ? manager->Shooting.get() : nullptr;
    // Without a manager or speargun the whole member is null, which a script can tell apart from
    // an idle speargun with a state number.
    if (!speargun) return Json();
    Json out;
    out["state"] = static_cast<int>(speargun->_harpoonState);
    const FishNPC* fish = speargun->AimedFish();
    out["target"] = fish && fish->passport1 ? Json(fish->passport1->eqSer.id) : Json();
    out["reload"] = engine::JsonValue::shortestDouble(speargun->ReloadFill());
    const engine::Object* model = speargun->harpoon.get();
    // The animator hangs on the speargun's model, so a missing model, component or animator each
    // ends in a null "animator" while the other members are still reported.
    const SpeargunAnimator* animation = model ? model->getComponent<SpeargunAnimator>() : nullptr;
    const engine::Animator* animator = animation ? animation->_animator.get() : nullptr;
    if (animator) {
        out["animator"] = {{"state", std::string(animator->currentStateName())},
                           {"Swim", animator->getBool("Swim")},
                           {"Death", animator->getBool("Death")},
                           {"trigger", animation->lastTrigger.empty() ? Json() : Json(animation->lastTrigger)}};
    } else {
        out["animator"] = Json();
    }
    return out;
}

Json HelpState() {
    const GameManager* manager = GameManager::Instance();
    const UIView* views = manager ? manager->UiView.get() : nullptr;
    // The registry hands out views by type under a common base, hence the cast; a screen that is
    // absent or of another class gives null.
    const auto* help = views ? dynamic_cast<const HelpView*>(views->Find(EquipViewTypes::HelpScreen)) : nullptr;
    if (!help) return Json();
    return {{"lesson", help->needToClose}, {"mask", help->MaskShowing()}, {"hand", help->HandShowing()}};
}

// `debug durability N`: the held speargun's durability, saved as a catch would save it.
std::optional<std::string> SetDurability(const std::vector<std::string>& args) {
    if (args.size() != 1) return "takes a durability";
    const auto value = engine::parseNumber(args[0]);
    // The floor test turns away fractions such as 2.5 and also NaN, which equals nothing; the size
    // test turns away infinity and whatever the 32-bit cast below could not hold. Negative whole
    // numbers pass, down to -2147483647.
    if (!value || *value != std::floor(*value) || std::fabs(*value) > std::numeric_limits<std::int32_t>::max()) {
        return "\"" + args[0] + "\" is not a whole number";
    }
    const GameManager* manager = GameManager::Instance();
    const PlayerController* diver = manager ? manager->playerController.get() : nullptr;
    const auto& held = diver ? diver->current_equipment : nullptr;
    // Bare hands are also an equipment item, so having something held is not enough.
    if (!held || held->equipmentType == EquipmentType::Hand) return "the diver holds no speargun";
    held->eqSer.healthAmount = static_cast<std::int32_t>(*value);
    // Raised after the new value is stored, so that listeners read the changed durability from the
    // item.
    EquipmentControllerExtensions::onEquipmentChange.raise(held);
    return std::nullopt;
}

// The distance t along the unit ray at which a point lies `range` from `centre`, ahead of the
// ray's origin; none when the ray never comes that far from it.
std::optional<float> AlongRayAt(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& centre, float range) {
    // A point at t lies `range` from the centre when t² + 2bt + c = 0, so t = -b ± sqrt(b² - c).
    // Example: the camera is 5 behind the diver, looking through him, with range 20. Then b = -5,
    // c = 25 - 400 = -375 and the discriminant is 400, so t = 5 + 20 = 25, which is 20 beyond the
    // diver.
    const glm::vec3 offset = origin - centre;
    const float b = glm::dot(direction, offset);
    const float c = glm::dot(offset, offset) - range * range;
    const float discriminant = b * b - c;
    if (discriminant < 0) return std::nullopt;
    // The larger root is where the ray leaves the sphere, the far side of the diver. With the
    // camera inside the sphere it is always positive; a root of zero or less means the sphere lies
    // behind the camera.
    const float t = -b + std::sqrt(discriminant);
    return t > 0 ? std::optional<float>(t) : std::nullopt;
}

std::optional<std::string> PlaceFishAhead(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) return "takes a distance and, optionally, a fish number";
    const auto distance = engine::parseNumber(args[0]);
    if (!distance || !std::isfinite(*distance) || *distance <= 0) return "\"" + args[0] + "\" is not a positive distance";
    std::size_t index = 0;
    if (args.size() == 2) {
        const auto n = engine::parseNumber(args[1]);
        // The upper bound keeps the cast to an index in range; whether such a fish exists is
        // checked against the spawner below.
        if (!n || *n < 0 || *n != std::floor(*n) || *n > 1e9) return "\"" + args[1] + "\" is not a fish number";
        index = static_cast<std::size_t>(*n);
    }
    GameManager* manager = GameManager::Instance();
    const FishSpawner* spawner = manager ? manager->fishSpawner.get() : nullptr;
    if (!spawner || index >= spawner->fishes.size() || !spawner->fishes[index]) return "there is no fish " + std::to_string(index);
    FishNPC* fish = spawner->fishes[index]->getComponent<FishNPC>();
    const engine::Object* camera = manager->MainCamera.get();
    const engine::Object* diver = manager->player.get();
    if (!fish || !camera || !diver) return "there is no diver looking into the lake";
    const glm::vec3 forward = camera->transform().forward();
    // The distance counts from the diver and not from the camera, so it has to be turned into a
    // length along the camera's ray.
    const auto t = AlongRayAt(camera->transform().position(), forward, diver->transform().position(), static_cast<float>(*distance));
    if (!t) return "the camera cannot see that far from the diver";
    const glm::vec3 at = camera->transform().position() + forward * *t;
    // Broadside on, heading off to the right: the whole fish shows in the crosshair.
    glm::vec3 across = glm::cross(glm::vec3(0, 1, 0), forward);
    // Looking straight up or down makes the cross product vanish, and normalizing it would divide
    // by zero; the x axis stands in.
    across = glm::dot(across, across) > 1e-6f ? glm::normalize(across) : glm::vec3(1, 0, 0);
    fish->transform().setPosition(at);
    fish->transform().setRotation(engine::Transform::lookRotation(across));
    // The target goes far along the same heading, so the fish swims on broadside instead of
    // turning back to its old goal.
    if (fish->target) fish->target->transform().setPosition(at + across * 200.0f);
    fish->_fishState = FishNPC::FishStates::moveToTarget;
    // Hands the moved transforms to the physics world now, so a query made before the next step
    // finds the fish in its new place.
    engine::PhysicsWorld::of(fish->engine()).syncTransforms();
    return std::nullopt;
}

} // namespace

void AddHarpoonState(engine::Automation& automation) {
    automation.addState("harpoon", HarpoonState);
    automation.addState("help", HelpState);
}

void AddHarpoonDebugActions(DebugActions& actions) {
    actions.Add("fish-ahead", "DIST [N]", PlaceFishAhead);
    actions.Add("durability", "N", SetDurability);
}

} // namespace game
