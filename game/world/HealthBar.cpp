/*
 * Drives a slider that trails the health held in a shared passport. Init snaps the bar to the
 * current health, UpdateParams shows or hides it and starts the routine that raises changeHealth,
 * and update() then walks startHealth down until it meets the real value. startHealth is only the
 * displayed health, so the drain leaves the passport unaltered.
 */
#include "game/world/HealthBar.h"

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/flow/GameManager.h"

namespace game {

namespace {
// A bar for no health at all shows empty rather than dividing by zero.
float Fraction(float health, int maxHealth) { return maxHealth > 0 ? glm::clamp(health / static_cast<float>(maxHealth), 0.0f, 1.0f) : 0.0f; }
} // namespace

void HealthBar::Init(std::shared_ptr<EquipmentPassport1> _pass) {
    if (UI_health) UI_health->setActive(false);
    if (const GameManager* manager = GameManager::Instance()) mainCamera = manager->MainCamera;
    pass = std::move(_pass);
    if (pass) {
        startHealth = static_cast<float>(pass->eqSer.healthAmount);
        Show(Fraction(startHealth, pass->eqSer.maxHealth));
    }
}

void HealthBar::Show(float fraction) {
    shown_ = fraction;
    if (slider) slider->setValue(fraction, false);
}

void HealthBar::UpdateParams() {
    if (!pass) return;
    if (pass->eqSer.healthAmount < pass->eqSer.maxHealth) {
        showHealth = true;
        if (UI_health) UI_health->setActive(true);
        startRoutine(Delay());
    } else {
        showHealth = false;
        if (UI_health) UI_health->setActive(false);
    }
}

engine::Routine HealthBar::Delay() {
    co_await engine::end_of_frame();
    changeHealth = true;
}

void HealthBar::ChangeHealth() {
    startHealth -= 1;
    // With 10 shown and 7 real, successive calls show 9, 8 and 7, and the last one clears the
    // flag.
    if (startHealth <= static_cast<float>(pass->eqSer.healthAmount)) changeHealth = false;
    Show(Fraction(startHealth, pass->eqSer.maxHealth));
}

void HealthBar::AlignCamera() {
    if (!mainCamera || !UI_health) return;
    const engine::Transform& camera = mainCamera->transform();
    const glm::vec3 toBar = UI_health->transform().position() - camera.position();
    // A bar sitting on the camera would give normalize a zero vector.
    if (glm::dot(toBar, toBar) < 1e-8f) return;
    const glm::vec3 v = glm::normalize(toBar);
    UI_health->transform().setRotation(engine::Transform::lookRotation(v, glm::cross(v, camera.right())));
}

void HealthBar::SetMaxHealth(int health) {
    if (pass) pass->eqSer.maxHealth = health;
    Show(health > 0 ? 1.0f : 0.0f);
}

// The drain only moves downward, so a rise in health has to be copied to the bar at once.
void HealthBar::HealingPerson() {
    if (!pass) return;
    startHealth = static_cast<float>(pass->eqSer.healthAmount);
    Show(Fraction(startHealth, pass->eqSer.maxHealth));
}

void HealthBar::update() {
    if (!pass) return;
    const std::uint64_t frame = engine().clock().frameCount();
    if (showHealth && frame % 15 == 1) AlignCamera();
    // One point goes every deltaHealthChange frames: at 3, a gap of 10 takes about 30 frames. The
    // test for a positive value precedes the modulo to keep it from dividing by zero.
    if (changeHealth && startHealth > static_cast<float>(pass->eqSer.healthAmount) &&
        deltaHealthChange > 0 && frame % static_cast<std::uint64_t>(deltaHealthChange) == 0) {
        ChangeHealth();
    }
}

} // namespace game
