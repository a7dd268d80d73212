#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
}
namespace engine::render {
class ParticleSystem;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace engine::ui

namespace game {

// The diver's air, and the only way he dies. Air is a time budget: it runs out at the game
// time UpTimeWater; under water that moment comes nearer, at the surface it moves away at 25
// seconds a second up to a full tank, a bite brings it forward. Warnings flash at 20, 10 and
// 5 seconds left. At zero the diver drowns and the drowned screen offers a revive after an
// advertisement or giving the catch up; both reload the lake with full air.
class PlayerHealth final : public engine::Component {
public:
    struct DeathScreen {
        engine::Handle<engine::ui::Image> image;
        float seconds = 0; // shown once the air left falls below this
        bool shown = false;
    };

    engine::Handle<engine::ui::Button> btnReward, btnCancel;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup; // the drowned screen
    engine::Handle<engine::ui::RectTransform> drownedBG;
    engine::Handle<engine::ui::Text> drownedTxt;
    engine::Handle<engine::ui::Image> drownedPic;
    engine::Handle<engine::ui::Text> oxygenValueTxt; // the HUD's percentage
    engine::Handle<engine::ui::Image> progress;      // the HUD's bar
    engine::Handle<engine::ui::Image> death1, death2, death3;
    float UpTimeWater = 0; // game time at which the air runs out
    float timeToWater = 180; // a full tank, in seconds
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::render::ParticleSystem> bubble;
    float initPos = 900;
    std::vector<DeathScreen> deathScreen;
    bool isPlayerInWater = true;
    float saveTimer = 0; // the air left when a screen opened
    float fadeTime = 1;
    bool isInit = false;
    bool isEquipViewShowing = false;
    bool StopTimer = false;
    bool isDead = false;
    bool isAirSupply = false;

    // Class-wide: only the player breathes and drowns; rivals have no air supply.
    // Once a run, the first time the diver is at the surface with less than 70 % air.
    static inline engine::Event<> AirSupply;
    static inline engine::Event<> PlayerDeath;
    // After the lake has been reloaded for a revived diver.
    static inline engine::Event<> PlayerRevive;

    static constexpr float kRefillPerSecond = 25;
    static constexpr float kAirSupplyFraction = 0.7f;
    static constexpr int kBubbleEveryFrames = 100;
    static constexpr int kBubbles = 3;
    static constexpr const char* kRunningOutOfAir = "Running out of air";
    static constexpr const char* kBitten = "I was bitten by a shark!";

    void awake() override;
    void update() override;

    // At every level start.
    void onStart();
    void UpdateParams();
    void IsUpperWater(bool upper);
    void isEquipShowing(bool showing);
    void ResetUpTimeWater();
    // A bite that costs `damage` seconds of air.
    void GetHit(float damage);
    // The rewarded advertisement was watched: the drowned diver comes back.
    void Revive();
    void DeathReset();

    float AirLeft() const;
    // The drowned screen is up: it must be answered (revive or give up).
    bool DrownedScreenShown() const;
    // The air left as the diver has it: held while a screen is open, never below zero.
    float CurrentAir() const;
    // The debug tools' way to skip ahead: `seconds` of air left from now.
    void SetAirLeft(float seconds);
    // The HUD's bar fill and percentage for `left` seconds out of a full `full`.
    static float BarFill(float left, float full);
    static std::string PercentText(float left, float full);

private:
    engine::Routine ShowDamageScreen(engine::Handle<engine::ui::Image> image, std::string message);
    engine::Routine ApplyDeath();
    engine::Routine ReviveDelay();
    void OnRevivePressed();
    void OnGiveUpPressed();
    // The revive of the current death, once: a second press or a late advertisement callback
    // finds it under way or done.
    void StartRevive();
    void UpdateHud();
    void BuildDeathScreen();
    void SetDrownedScreenShown(bool shown);
    void EndWarnings();

    bool reviving_ = false;
    int deaths_ = 0; // deaths this run, so an advertisement's callback knows which one it ends
};

} // namespace game
