/*
 * Settles a catch for the player or a rival in three steps: decide and move the item, update the
 * fish and the record, then raise the events. A refused catch stops after the first step, with no
 * reward and no event. Listeners to Caught run once the fish is dead and the record is written.
 * The two Shooting events follow for the player alone.
 */
#include "game/spearfishing/FishCatch.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerParams.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/Saturating.h"
#include "game/services/PlatformSDKs.h"
#include "game/spearfishing/Shooting.h"
#include "game/world/FishNPC.h"

namespace game {

namespace {

PlayerInfo* CatchRecord() {
    PlatformSDKs* platform = PlatformSDKs::Instance();
    return platform ? platform->PlayerInfo.get() : nullptr;
}

} // namespace

CatchOutcome FishCatch::Take(FishNPC& fish) {
    const CatchOutcome outcome = Decide(fish);
    if (!outcome.caught()) return outcome;
    Apply(outcome, fish);
    Caught.raise(outcome);
    if (ForRival()) return outcome;
    Shooting::onPlayerShoot.raise();
    Shooting::GetFish.raise(outcome.catcher, outcome.fish, outcome.experience);
    return outcome;
}

// Though const, this already changes the world: on success the item has its new weight and a new
// parent. The early returns leave the outcome's result as it was initialized.
CatchOutcome FishCatch::Decide(FishNPC& fish) const {
    CatchOutcome outcome;
    outcome.fish = fish.passport1;
    EquipmentSystem* equipment = EquipmentSystem::Instance();
    if (!outcome.fish || !equipment || !equipment->equipmentControllerExt) return outcome;
    // Apply sets the death state, so taking the same fish again stops here and cannot pay out
    // twice. A dead item blocks the catch even if the fish's state does not.
    const bool alreadyCaught = fish._fishState == FishNPC::FishStates::death ||
                               fish._fishState == FishNPC::FishStates::none || outcome.fish->eqSer.isDead;
    if (alreadyCaught) return outcome;
    EquipmentPassport1& item = *outcome.fish;
    const CatchOutcome::Item into = ForRival() ? rival_ : equipment->containers.pocket.lock();
    const float previousWeight = item.eqSer.fishWeight;
    outcome.weight = fish.engine().random().range(kMinFishWeight, kMaxFishWeight);
    // The weight is written before the move, so ChangeParent works on an item that already has it.
    // If the move is refused the old weight returns: an item at 0 that rolled 1.25 goes back to 0,
    // and a later try rolls afresh.
    item.eqSer.fishWeight = outcome.weight;
    if (!equipment->equipmentControllerExt->ChangeParent(outcome.fish, into, !ForRival())) {
        item.eqSer.fishWeight = previousWeight;
        outcome.result = CatchOutcome::Result::PocketRefused;
        return outcome;
    }
    outcome.result = CatchOutcome::Result::Caught;
    outcome.catcher = ForRival() ? rival_ : equipment->containers.person.lock();
    outcome.experience = item.experience;
    return outcome;
}

void FishCatch::Apply(const CatchOutcome& outcome, FishNPC& fish) {
    // A rival's catch only kills the fish; the player's experience, level and catch count stay as
    // they are.
    if (ForRival()) {
        fish.SetState(FishNPC::FishStates::death);
        return;
    }
    PlayerInfo* record = CatchRecord();
    if (record) {
        record->AddExperience(outcome.experience);
        const GameManager* manager = GameManager::Instance();
        if (PlayerParams* params = manager ? manager->playersParams.get() : nullptr) {
            // Both values are copied after the experience is added, so the parameters show the new
            // total and any level it brought. Without a record they are left alone, yet the fish
            // still dies below.
            params->playerExperience = static_cast<float>(record->Experience());
            params->playerLevel = static_cast<float>(record->UserLevel());
        }
    }
    fish.SetState(FishNPC::FishStates::death);
    if (record) record->SetFishesKilled(SaturatingAdd(record->FishesKilled(), 1));
}

} // namespace game
