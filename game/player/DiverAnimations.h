#pragma once

#include <memory>

namespace engine {
class AnimatorController;
}

namespace game {

// The diver's animator controllers, built once and shared by every diver figure.
struct DiverAnimations {
    // Parameters and states the dive components drive.
    static constexpr const char* kStartTrigger = "StartTrigger";
    static constexpr const char* kShouldDive = "ShouldDive";
    static constexpr const char* kSeated = "Seated";
    static constexpr const char* kDive = "Dive";
    static constexpr const char* kFinishedDiving = "FinishedDiving";
    static constexpr const char* kSwim = "Swim";
    static constexpr const char* kDeath = "Death";
    static constexpr const char* kDrowned = "Drowned";

    // On the boat: seated and breathing until a dive flag is set ("ShouldDive", or
    // "ShouldDive?" for the simpler dive), then standing up and leaping head first over the
    // starboard side, ending in "FinishedDiving"; "StartTrigger" seats the diver again.
    static std::shared_ptr<const engine::AnimatorController> Boat();
    // Under water: a flutter kick with the arms reaching ahead; "Death" goes limp ("Drowned").
    static std::shared_ptr<const engine::AnimatorController> Swim();
};

} // namespace game
