#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <vector>

namespace game {

struct EquipmentPassport1;

// The numbers that drive play, each a base value plus the same-named attribute of every worn
// item: seconds of air, harpoon range, swimming speed, stealth, aiming radius, reload time.
class PlayerParams final : public engine::Component {
public:
    using Items = std::vector<std::shared_ptr<EquipmentPassport1>>;

    float oxygenLevel0 = 180;
    float shootingLenght0 = 100;
    float playerSpeed0 = 40;
    float stealth0 = 1;
    float shootingRadius0 = 1;
    float reloadingTime0 = 1.5f;

    float oxygenLevel = 180;
    float shootingLenght = 100;
    float playerSpeed = 40;
    float stealth = 1;
    float shootingRadius = 1;
    float reloadingTime = 1.5f;

    // Written by the speargun after each catch; nothing reads them back.
    float playerLevel = 0;
    float playerExperience = 0;

    // Raised after every recomputation: the oxygen model, the speargun and the swimming
    // controller take their copies. Class-wide: only the player has these parameters.
    static inline engine::Event<> UpdateParams;

    // Every item the diver has; the running game's equipment by default, replaced in tests.
    std::function<Items()> playerEquipments;

    PlayerParams();

    void onEnable() override;
    void onDisable() override;

    // Once per level start.
    void OnInit() { ReloadParams(); }
    void ReloadParams();
    // The base values without the worn items, announced to no one.
    void ResetParams();

private:
    engine::Subscription reloadSubscription_;
};

} // namespace game
