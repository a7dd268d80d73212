#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/spearfishing/FishCatch.h"
#include "game/spearfishing/Shooting.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace engine {
class Animator;
class RigBuilder;
namespace audio {
class AudioSource;
}
namespace render {
class ParticleSystem;
}
} // namespace engine

namespace game {

struct EquipmentPassport1;
class NPCController;

// A rival diver's speargun: worn on its back with the right hand kept on the grip; at a fish
// ahead and in range it fires a homing harpoon on a line that never misses, reels the fish in
// and takes it by the catch rules into the rival's own item.
class NPCShooting final : public engine::Component {
public:
    using Item = std::shared_ptr<EquipmentPassport1>;
    // The same states as the player's speargun; a rival uses ReadyToShoot, MoveArrow, HitFish
    // and EndShooting.
    using HarpoonState = Shooting::HarpoonState;

    // A rival caught a fish: the rival's item, the fish's item (already inside it), the fish's
    // experience. It carries its catcher, so one event serves every rival.
    static inline engine::Event<const Item&, const Item&, int> GetFish;

    float shootingLength0 = 100;
    float arrowSpeed = 500;
    float shootingLength = 0; // a range factor until SetHarpoon, the range after it
    float hitRange = 5;       // the harpoon strikes this close to the fish
    int muzzleParticles = 5;
    float reelSeconds = 2;    // the struck fish tilts and sinks meanwhile
    float afterCatchSeconds = 1;
    engine::Handle<engine::audio::AudioSource> snd_shoot;
    std::string harpoonPref = "Models/Spearguns/Speargun1";
    engine::Handle<engine::Animator> _animator;
    engine::Handle<engine::RigBuilder> rigBuilder;
    engine::Handle<engine::render::ParticleSystem> harpoonEffects;
    engine::Handle<engine::Object> harpoon, arrowParent, arrow, grip;
    engine::Handle<engine::Object> target;
    engine::Handle<engine::Object> emptyTarget;
    engine::Handle<engine::Object> lr;
    glm::vec3 arrowDefPos{0.0f};
    glm::vec3 arrowDefRot{0.0f};
    Item harpoonPass;
    HarpoonState _harpoonState = HarpoonState::ReadyToShoot;
    bool isHitFish = false;
    engine::Handle<NPCController> _npcController;
    // The rules of this rival's catches.
    FishCatch fishCatch;

    static constexpr const char* kArmLayer = "Right Arm";

    void onStart();
    void SetHarpoon(const Item& pass);
    void onShootTarget(engine::Handle<engine::Object> _target);
    void SetHarpoonState(HarpoonState harpoonState);

    void update() override;
    void onDestroy() override;

private:
    void CreateIK();
    void AttachHarpoon();
    void StartShoot();
    void DrawLine();
    void MoveArrow();
    void EndShooting();
    engine::Routine HitTarget(engine::Handle<engine::Object> struck);

    engine::RoutineHandle hitRoutine_;
    engine::Subscription caught_;
};

} // namespace game
