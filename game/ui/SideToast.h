#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/AnimatedPopup.h"

#include <vector>

namespace game {

// Toasts that slide in from the side, shake their picture and texts, and slide out after
// `delay`: the catch congratulation releases the queue as it appears, the dialog holds it
// until it leaves.
class SideToast : public AnimatedPopup {
public:
    SideToast() {
        initPos = 500.0f;
        shakeSize = 0.2f;
    }
    void onStart() override { SetActive(false); }
    void Close() override;

protected:
    engine::Routine ShowRoutine(bool releaseAtOnce);
    // The picture and texts that shake once the panel is in.
    virtual std::vector<engine::Object*> ShakenParts() const = 0;
    // The objects of the parts that are set.
    template <typename... Parts>
    static std::vector<engine::Object*> Present(const Parts&... parts) {
        std::vector<engine::Object*> found;
        for (engine::Component* part : {static_cast<engine::Component*>(parts.get())...}) {
            if (part) found.push_back(&part->object());
        }
        return found;
    }
};

} // namespace game
