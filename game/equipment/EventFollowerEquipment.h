#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <memory>

namespace game {

class SaverEquipment;
struct EquipmentPassport1;

// Feeds the saver the inventory events while enabled: changes and new announced items are
// recorded (as the player's when the diver holds them), destroyed items dropped.
class EventFollowerEquipment : public engine::Component {
public:
    using Item = std::shared_ptr<EquipmentPassport1>;

    SaverEquipment* saverEquipment = nullptr;
    // The diver, asked for at each event.
    std::function<Item()> person;

    // A change the saver recorded; it carries the item, whoever holds it.
    static inline engine::Event<const Item&> onEquipmentChange;

    void onEnable() override;
    void onDisable() override;

    void onEquipmentChanged(const Item& item);
    void onEquipmentDestroy(const Item& item);

private:
    engine::Subscription changeSubscription_;
    engine::Subscription initSubscription_;
    engine::Subscription destroySubscription_;
};

} // namespace game
