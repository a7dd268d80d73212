#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <memory>

namespace game {

struct EquipmentPassport1;

// What the diver asks of the speargun in its hand. The speargun builds on the diver (its
// input, parameters, dive and death); the diver knows it only through this, so the include
// runs from spearfishing to player and never back.
class ISpeargun : public engine::Component {
public:
    using Item = std::shared_ptr<EquipmentPassport1>;

    // True when the speargun locks on to a fish (the swimmer stands still), false when the
    // lock ends (steering resumes from where the camera looks). Class-wide: only the player's
    // speargun locks on; a rival's takes its aim from its own brain.
    static inline engine::Event<bool> onPlayerFollow;

    // A speargun is put on (the item's model goes into the hand) or taken off.
    virtual void SetHarpoon(const Item& item) = 0;
    virtual void DestroyHarpoon() = 0;
    // Ends a lock or a shot from any state: the diver died or the level is unloaded.
    virtual void StopFollowTarget() = 0;
};

} // namespace game
