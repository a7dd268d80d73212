#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace game {

class PlayerController;
struct EquipmentPassport1;

// Keeps what is inside the diver's trigger volume, a few units round the diver, and makes
// the nearest container or rival diver among it the diver's interaction target
// (PlayerController::equipTrigger). Works with any object carrying an Equipment link and a
// collider. Ignores everything until Init.
class PlayerTrigger final : public engine::Component {
public:
    // How far round the diver an offer is made.
    static constexpr float kRadius = 3.0f;
    // Beyond this nothing is a target.
    static constexpr float kMaxTargetDistance = 1000.0f;
    // The frames between the checks for destroyed objects.
    static constexpr int kCheckFrames = 30;

    std::vector<engine::Handle<engine::Object>> triggerObj;
    // Class-wide: only the player's diver has a reach to offer interactions in; rivals have none.
    // Something to interact with came within reach (true) or left it (false).
    static inline engine::Event<bool> onContainerTrigger;
    // Every object that enters or leaves the volume; the engine's own hooks carry the names
    // onTriggerEnter and onTriggerExit.
    static inline engine::Event<engine::Object&> onTriggerEntered;
    static inline engine::Event<engine::Object&> onTriggerExited;
    engine::Handle<PlayerController> _playerController;
    bool isInit = false;

    void Init(PlayerController* playerController);

    void onTriggerEnter(engine::Object& other) override;
    void onTriggerExit(engine::Object& other) override;
    void update() override;

    // Makes the nearest container or rival inside the target, none when nothing is nearer
    // than kMaxTargetDistance; tells the controls when the target changed to another.
    void ChooseNearestContainer();

private:
    // Drops destroyed objects and those whose item is gone; true when the target was among them.
    bool DropDestroyed();
    int TargetsInside() const;

    // A target was chosen, and may since have been destroyed.
    bool holdsTarget_ = false;
};

} // namespace game
