#pragma once

#include "engine/core/Event.h"

#include <memory>

namespace game {

struct EquipmentPassport1;
class FishNPC;

// What became of a fish the spear killed.
struct CatchOutcome {
    enum class Result {
        Caught,        // in the pocket with its weight; experience, count and death applied
        NothingToTake, // the fish carries no item, or there is no inventory to take it
        PocketRefused, // no room: the fish stays in the water and nothing else happens
    };
    using Item = std::shared_ptr<EquipmentPassport1>;

    Result result = Result::NothingToTake;
    Item catcher;   // the catching diver's container
    Item fish;      // the fish's item
    float weight = 0;
    int experience = 0;

    bool caught() const { return result == Result::Caught; }
};

// The rules of the player's catch, in one place. The pocket decides: it takes the fish with
// its weight already set, so the move's save holds the weight; a refusal means no catch at
// all. A catch then adds the fish's experience to the record (mirrored in the parameters),
// puts the fish to death and counts it in the record, once. Only then is it told: first to
// Caught (the popup and the reports, which read the record but change nothing another
// listener reads, so their order is free), then Shooting::onPlayerShoot and
// Shooting::GetFish for the game's reactions (level steps, wear, tournament, tasks), which
// see the catch whole.
class FishCatch {
public:
    static constexpr float kMinFishWeight = 0.7f;
    static constexpr float kMaxFishWeight = 3.0f;

    // This catcher's catches; a rival's catcher has its own.
    engine::Event<const CatchOutcome&> Caught;

    CatchOutcome Take(FishNPC& fish);

private:
    CatchOutcome Decide(FishNPC& fish) const;
    void Apply(const CatchOutcome& outcome, FishNPC& fish);
};

} // namespace game
