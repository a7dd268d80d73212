#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class CharacterMover;
} // namespace engine

namespace game {

class FishSpawner;
class HealthBar;
struct EquipmentPassport1;

// One fish: wanders between random destinations between the lake floor and the surface,
// notices the diver by distance and facing, swims faster while alerted; a predator chases the
// diver and bites him every few seconds. Harpoons hit and kill it.
class FishNPC final : public engine::Component {
public:
    enum class FishStates { findTarget = 0, rotateToTarget = 1, moveToTarget = 2, attackTarget = 3, death = 4, none = 5 };

    bool isPredator = false;
    engine::Handle<engine::CharacterMover> controller;
    engine::Handle<engine::Object> diver;
    engine::Handle<engine::Object> target;
    engine::Handle<HealthBar> _healthBar;
    // The fish kind's catalog descriptor, set by the spawner before onStart.
    std::shared_ptr<const EquipmentPassport1> kind;
    // The fish's own item once SetPassport has run: its health and the catch that a pocket receives.
    std::shared_ptr<EquipmentPassport1> passport1;
    float farAngle = 45;
    float alertDist = 200;
    float nearAlertDist = 150;
    float safeDist = 350;
    float disableDist = 450;
    bool isInit = false;
    bool isThereAnyThing = false;
    bool isAlertState = false;
    float fishSpeed = 0.3f;
    float walkspeed = 0.3f;
    float runspeed = 0.75f;
    float walkspeed0 = 0.3f;
    float lastHitTime = 0;
    float deltaDamageTime = 5;
    float damage = 20;
    float waterLevel = 0;
    FishSpawner* fishSpawner = nullptr;
    FishStates _fishState = FishStates::findTarget;

    // Motion parameters the swimming animation reads.
    bool fastSwim = false;
    int eatCount = 0; // times the "Eat" trigger fired
    int bitesGiven = 0;

    void onStart(float _waterLevel, FishSpawner* _fishSpawner);
    void SetPassport(std::shared_ptr<EquipmentPassport1> passport);
    void SetFishSpeed(float speed);
    void SetState(FishStates state);
    void GetHit();
    glm::vec3 GetHeight(const glm::vec3& pos, bool randomHeight) const;
    glm::vec3 GetPosition(const glm::vec3& pos, int minRange, int maxRange, bool randomHeight) const;
    float CheckAlertState();
    bool CheckAlertPredatorState();
    void SetAlertMode();
    void SetPredatorAttackState();
    void Move();
    void ApplyDamage();
    void DestroyFish();

    void update() override;
    void onDestroy() override;

    // What GetHeight and GetPosition return when nothing was found.
    static bool IsNothing(const glm::vec3& point) { return glm::dot(point, point) < 1e-10f; }

    static constexpr float kReachedDist = 15.0f;
    static constexpr double kRetrySearchSeconds = 1.0;

private:
    bool DiverAliveUnderWater() const;
    engine::Object* GameplayCamera() const;
    void TurnToward(const glm::vec3& point, float factor);
    double nextSearchTime_ = 0;
    double nextDiverLookTime_ = 0;
    int probeInterval_ = 20;
};

const char* FishStateName(FishNPC::FishStates state);

} // namespace game
