#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine {
class Animator;
class CharacterMover;
class RigidBody;
} // namespace engine

namespace game {

struct EquipmentPassport1;
class EquipmentControllerExtensions;
class EquipmentSystem;
namespace Kestrow {
class ThirdPersonController;
}

// The diver's own component: waits on the boat for the first key or touch, dives and sinks,
// hands over to the swimming controller, puts equipment on and off, guarantees a starting
// speargun, and puts the diver back on the boat.
class PlayerController final : public engine::Component {
public:
    using Item = std::shared_ptr<EquipmentPassport1>;

    Item current_equipment; // the speargun in the hand, or the bare-hand item
    std::weak_ptr<EquipmentPassport1> person, pocket, backpack;
    engine::Handle<engine::Object> skin;
    engine::Handle<engine::Object> swimmer; // the figure shown while swimming
    engine::Handle<engine::Object> boat;
    engine::Handle<engine::Object> cameraTarget;
    // The nearest container or rival diver within reach, kept by PlayerTrigger; none when
    // nothing is near, and none once the item is destroyed.
    std::weak_ptr<EquipmentPassport1> equipTrigger;
    bool isInit = false;
    bool hasDived = false;
    bool finishedDiving = false;
    bool diveProcess = false;
    float downMultiplyer = 0.4f;

    // Every level start, and ResetPosition.
    void onStart();
    // Starts the dive; once per stay on the boat.
    void InitDiveProcess();
    void PutOnPersonEquipment(const Item& item);
    void PutOffPersonEquipment(const Item& item);
    void LoadEmptyHand();
    // The starting kit for a player who owns no speargun.
    void isSpeargunExist();
    void ResetPosition();
    // The end of the dive: the swimming figure, the swimming controller and the follow camera.
    void StartSwimming();
    // Seat 3 of the boat, in the boat's space: the diver's; the rivals sit on seats 0 to 2.
    static constexpr glm::vec3 kSeatOffset{0.35f, 0.85f, -1.7f};
    // Where the dive clip takes him into the water, in the seated diver's space.
    static constexpr glm::vec3 kDiveEntryOffset{1.6f, 0.0f, 0.0f};
    // On seat 3 of the boat, facing the bow.
    void SeatOnBoat();

    void update() override;
    // Switched off mid-dive (its routine stops with it), the diver would sink for ever or
    // never dive again: switched back on, he finishes the dive from where it stopped and swims.
    void onEnable() override;

private:
    engine::Routine StartDive();
    void Splash();
    void FollowDown();
    // The diver's own parts, taken at the first start.
    void TakeParts();
    // Down by `drop`, stopping on the lake floor; the boat, which the diver is leaping off,
    // is no obstacle.
    void Sink(float drop);
    void PutOnStart();
    std::vector<Item> PlayerItems() const;
    EquipmentSystem* Equipment() const;

    engine::Handle<Kestrow::ThirdPersonController> swimming_;
    engine::Handle<engine::Animator> _animator;
    engine::Handle<engine::RigidBody> _rigidbody;
    engine::Handle<engine::CharacterMover> _collider;
    bool partsTaken_ = false;
    engine::RoutineHandle dive_;
    bool splashed_ = false; // this dive's splash is done
};

} // namespace game
