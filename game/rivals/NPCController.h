#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/rivals/NPCStatus.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine {
class Animator;
class CharacterMover;
namespace audio {
class AudioSource;
}
} // namespace engine

namespace game {

struct EquipmentPassport1;
class NPCShooting;

// A rival diver's brain and movement: it leaps off the boat, sinks, then hunts for as long as
// the lake stays loaded. It picks the nearest fish nobody else is after, swims to it, has its
// speargun shoot it when it is ahead and in range, and goes for the next. It never surfaces.
class NPCController final : public engine::Component {
public:
    using Item = std::shared_ptr<EquipmentPassport1>;

    engine::Handle<engine::CharacterMover> character;
    engine::Handle<engine::Animator> animator; // the seated figure's: "StartTrigger", "ShouldDive"
    engine::Handle<engine::audio::AudioSource> diveToWater;
    Item pass;              // the rival's own item: name, rating, catches
    Item current_equipment; // its speargun item
    engine::Handle<NPCShooting> _shooting;
    bool isInit = false;
    NPCStatus npcStatus = NPCStatus::Idle;
    std::vector<engine::Handle<engine::Object>> targetList;
    engine::Handle<engine::Object> target;
    // Every status change of this rival.
    engine::Event<NPCStatus> npcStatusChanged;
    std::vector<engine::Handle<engine::Object>> fishersTargets;
    bool hasDived = false;
    bool diveProcess = false;
    // The figure on the boat and the one that swims, swapped when the hunt begins.
    engine::Handle<engine::Object> seatedFigure;
    engine::Handle<engine::Object> swimFigure;

    // Tuning.
    float jumpDelayMin = 0.3f;
    float jumpDelayMax = 2.0f;
    float sinkSpeed = 10.0f; // units per second while diveProcess
    float swimSpeed = 10.0f;
    float aimDegrees = 5.0f; // a fish within this angle ahead may be shot
    int reselectEveryFrames = 100;

    // Once, right after the rival's object is made.
    void Init(Item passport1);
    void SetStatus(NPCStatus status);
    // The nearest living fish that is no rival's target and not the one the player follows.
    engine::Object* FindTarget();
    engine::Object* GetTarget() const { return target.get(); }
    // Its item is marked dead: it takes no more status changes.
    bool IsDisabled() const;
    // The game is paused behind a screen: rivals neither move, sink nor shoot.
    static bool GamePaused();

    void update() override;

private:
    void SetSpearGun();
    void MoveToTarget();
    engine::Routine StartDive();
};

} // namespace game
