#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>

namespace engine::ui {
class Slider;
}

namespace game {

struct EquipmentPassport1;

// The small bar over a wounded fish: hidden at full health, drains toward the real health a
// point at a time, and keeps facing the camera.
class HealthBar final : public engine::Component {
public:
    engine::Handle<engine::Object> UI_health;
    engine::Handle<engine::Object> mainCamera;
    std::shared_ptr<EquipmentPassport1> pass;
    bool showHealth = false;
    float startHealth = 0;
    bool changeHealth = false;
    engine::Handle<engine::ui::Slider> slider;
    int deltaHealthChange = 3;

    void Init(std::shared_ptr<EquipmentPassport1> _pass);
    void UpdateParams();
    void ChangeHealth();
    void AlignCamera();
    void SetMaxHealth(int health);
    void HealingPerson();
    void update() override;

    // The fraction the bar shows, 0 to 1.
    float shownFraction() const { return shown_; }

private:
    engine::Routine Delay();
    void Show(float fraction);
    float shown_ = 1.0f;
};

} // namespace game
