#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/player/ISpeargun.h"
#include "game/spearfishing/FishCatch.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {
class AudioSource;
}
namespace engine::ui {
class Image;
}

namespace game {

struct EquipmentPassport1;
class FishNPC;
class HarpoonProjectile;
namespace Kestrow {
class KestrowInputs;
}

// The player's speargun: searches through the screen centre for a fish, locks on to one in
// reach, fires the harpoon on a line, hurts the fish when the spear arrives, hands a killed
// fish to its catch (fishCatch, which holds the rules of a catch) and reloads. Its lock is
// told through ISpeargun::onPlayerFollow. Its class-wide events need no sender: only the
// player's speargun raises them (a rival's speargun is a class of its own, with its own
// catch event).
class Shooting final : public ISpeargun {
public:
    enum class HarpoonState : std::int32_t {
        ReadyToShoot = 0,
        FollowTarget = 1,
        onShoot = 2,
        MoveArrow = 3,
        HitFish = 4,
        EndShooting = 5,
    };

    // Raised on every catch, before GetFish.
    static inline engine::Event<> onPlayerShoot;
    // A shot is fired; the reload starts.
    static inline engine::Event<> StartShooting;
    static inline engine::Event<> StartReloading;
    // The catcher's container, the caught fish's item (already in the pocket), its experience:
    // the catch carries its catcher.
    static inline engine::Event<const Item&, const Item&, int> GetFish;

    // Whether a rival diver already hunts this fish. The rivals install it when they join the
    // lake; until then nobody else hunts and every fish may be locked.
    static inline std::function<bool(const FishNPC&)> isRivalTarget;

    // Copied from the player parameters.
    float reloadingTime = 0;
    float shootingRadius = 0;
    float shootingLength = 0;
    bool isEquipShowing = false;
    bool isPopupShowing = false;

    engine::Handle<engine::audio::AudioSource> snd_shoot;
    engine::Handle<engine::Object> harpoonParent; // the hand point the speargun hangs on
    engine::Handle<engine::Object> crossHairSet, crossHairNotSet, crossHairButton;
    engine::Handle<engine::Object> reloadingPanel;
    engine::Handle<engine::ui::Image> reloadingImg;
    std::string projectile; // the template path of the flying spear
    engine::Handle<engine::Object> harpoon, arrowParent, arrow;
    engine::Handle<engine::Object> target;
    engine::Handle<engine::Object> emptyTarget;
    engine::Handle<engine::Object> lr; // the harpoon line while a shot is under way
    engine::Handle<Kestrow::KestrowInputs> _input;
    Item harpoonPass;
    std::vector<engine::Handle<engine::Object>> allCanvasButtons;
    HarpoonState _harpoonState = HarpoonState::ReadyToShoot;
    glm::vec2 screenPosition{0.0f};
    bool isHitFish = false;
    engine::Handle<FishNPC> fishFollowTarget;
    bool touchScreenShoot = false;
    bool isInit = false;
    double farAwayTimer = 0;
    float farAwayTimer0 = 10;
    bool isDestroyed = false;
    // The rules of this speargun's catches, and the event its outcomes are told through.
    FishCatch fishCatch;

    static constexpr float kLockShare = 0.75f;
    static constexpr float kSearchDistance = 400.0f;
    static constexpr int kSwamAwayTipLimit = 50;
    static constexpr float kShotFishSpeed = 0.01f;
    static constexpr float kProjectileForce = 50000.0f;
    static constexpr float kProjectileParticleScale = 0.25f;
    static constexpr float kCameraKick = 10.0f;
    // The largest kick as a share of the follow camera's trailing distance.
    static constexpr float kCameraKickShareOfDistance = 0.25f;
    static constexpr double kDamageDelay = 0.2;
    static constexpr double kFlashRestoreDelay = 2.0;

    void awake() override;
    void update() override;
    void lateUpdate() override;

    // Level start-up.
    void onStart();
    void UpdateParams();
    void PopupOpen(bool open) { isPopupShowing = open; }
    // The flying spear arrived (true) or ran out of flight time (false): both hit the locked fish.
    void FishHitted(bool hit);
    // A spear this speargun fired reports; one of a shot broken off is ignored.
    void FishHitted(const HarpoonProjectile& spear, bool hit);
    void SetHarpoon(const Item& item) override;
    void DestroyHarpoon() override;
    // Ends a lock or a shot from any state; the diver's death and the level unload call it.
    void StopFollowTarget() override;
    void SetHarpoonState(HarpoonState state);

    // The cycle advances this frame: set up, armed, under water, free to act.
    bool CycleMayRun() const;
    // The reload indicator's fill, 1 when loaded.
    float ReloadFill() const;
    // The fish the current lock or shot is aimed at, if it still exists.
    FishNPC* AimedFish() const;
    // The catch of a fish the spear killed, by the rules of fishCatch.
    void ApplyFishDeath(FishNPC& fish) { fishCatch.Take(fish); }

private:
    void FindTarget();
    void TapShot();
    bool PointerWentDown() const;
    void StopFollowConditions();
    void LookAtTarget();
    void Fire();
    void LaunchProjectile(engine::Object& muzzle, engine::Object& aimedAt);
    void KickCamera();
    void EndShooting();
    void ShowCrosshair(bool locked);
    void DestroyLine();
    void StopReload();
    void QueueMiddleTip(const char* key);
    float DistanceToDiver(const engine::Object& object) const;

    engine::Routine StartFollow();
    engine::Routine StopFollow();
    engine::Routine HitTarget(engine::Handle<engine::Object> shotTarget);
    engine::Routine onReload();

    engine::RoutineHandle reload_;
    engine::tween::TweenPtr reloadTween_;
    engine::Handle<engine::Object> flyingProjectile_;
};

} // namespace game
