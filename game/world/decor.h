#pragma once

#include "engine/core/Component.h"

namespace game {

// On a decoration of the sea floor: of two that overlap, one removes itself. The engine's
// triggers only report moving bodies, and decorations stand still, so a copy also looks for
// decorations already inside its trigger when it is put in place.
class decor final : public engine::Component {
public:
    bool isdestroying = false;

    // True when this copy overlapped another standing decoration and is being removed.
    bool RemoveIfOverlapping();

    void onTriggerEnter(engine::Object& other) override;

private:
    // The rule for one overlapping object; true when this decoration goes.
    bool Meet(engine::Object& other);
};

} // namespace game
