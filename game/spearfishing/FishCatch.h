#pragma once

#include "engine/core/Event.h"

#include <memory>
#include <utility>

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

// The rules of a catch, in one place, for the player and the rival divers alike. A fish
// already dead (someone else caught it first) is nothing to take. The pocket decides: it
// takes the fish with its weight already set, so the move's save holds the weight; a refusal
// means no catch at all. A rival's catch goes into the rival's own item instead and ends
// with the fish's death and Caught: the player's record and his events are not touched.
// The player's catch then adds the fish's experience to the record (mirrored in the parameters),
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
    // From now on the catches go into this rival diver's own item.
    void TakeInto(CatchOutcome::Item rival) { rival_ = std::move(rival); }
    bool ForRival() const { return rival_ != nullptr; }

private:
    CatchOutcome::Item rival_;

    CatchOutcome Decide(FishNPC& fish) const;
    void Apply(const CatchOutcome& outcome, FishNPC& fish);
};

} // namespace game
