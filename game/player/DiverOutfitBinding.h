#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace engine {
class Animator;
}

namespace game {

class ClothesController;
class PlayerController;
class PlayerTrigger;
class PlayersAreaComponent;

// The diver's scene bindings of clothes, hit zones and the interaction trigger: once the
// catalog has loaded their Init operations run, and at every level start and after every
// change of what is worn each figure shows the worn item of each clothing category, or
// takes the category's model off when none is worn.
class DiverOutfitBinding final : public engine::Component {
public:
    std::vector<engine::Handle<ClothesController>> figures;
    engine::Handle<PlayersAreaComponent> bodyZones;
    engine::Handle<engine::Animator> bodyZonesAnimator;
    engine::Handle<PlayerTrigger> trigger;
    engine::Handle<PlayerController> playerController;

    void awake() override;

    // Runs the Init operations when the catalog is there, then dresses both figures.
    void Refresh();

private:
    void InitOnce();
    void Dress(ClothesController& clothes) const;
};

} // namespace game
