/*
 * Computes the diver's effective numbers afresh each time: base values, plus the attributes of
 * worn items, then the UpdateParams event. This happens at OnInit and, while the component is
 * enabled, whenever ShopsItemUI raises ReloadParams.
 */
#include "game/player/PlayerParams.h"

#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/screens/ShopsItemUI.h"

namespace game {

PlayerParams::PlayerParams()
    : playerEquipments([] {
          // Looked up at each call, so the component may exist before the equipment system; until
          // then the list is empty and the base values stand.
          const EquipmentSystem* system = EquipmentSystem::Instance();
          return system && system->equipmentControllerExt ? system->equipmentControllerExt->GetAllPlayerEquipments()
                                                          : Items{};
      }) {}

void PlayerParams::onEnable() {
    reloadSubscription_ = ShopsItemUI::ReloadParams.subscribe([this] { ReloadParams(); });
}

void PlayerParams::onDisable() { reloadSubscription_.reset(); }

void PlayerParams::ReloadParams() {
    const Items items = playerEquipments ? playerEquipments() : Items{};
    // Must precede the sums, or bonuses would pile up: 180 with a 30 item gives 210 on every run,
    // not 240 on the second.
    ResetParams();
    for (const auto& item : items) {
        if (!item || item->eqSer.state != EquipmentState::PutOn) continue;
        oxygenLevel += item->oxygenLevel;
        shootingLenght += item->shootingLenght;
        playerSpeed += item->playerSpeed;
        stealth += item->stealth;
        shootingRadius += item->shootingRadius;
        reloadingTime += item->reloadingTime;
    }
    UpdateParams.raise();
}

void PlayerParams::ResetParams() {
    oxygenLevel = oxygenLevel0;
    shootingLenght = shootingLenght0;
    playerSpeed = playerSpeed0;
    stealth = stealth0;
    shootingRadius = shootingRadius0;
    reloadingTime = reloadingTime0;
}

} // namespace game
