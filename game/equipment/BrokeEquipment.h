#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game {

struct EquipmentPassport1;

// Speargun wear, on the level: every fish the player catches costs the speargun in hand as
// many durability points as the fish is worth in gold. Below zero (zero still shoots) it
// breaks: it comes off the hand, its model and then the item go, and a popup sends the player
// to the shop; a player who could not afford the cheapest speargun even by selling the catch
// is given just enough gold for it. The diver's hand is reached through the hub.
class BrokeEquipment final : public engine::Component {
public:
    using Item = std::shared_ptr<EquipmentPassport1>;
    // The catcher's container, the caught fish's item, its experience.
    using CatchEvent = engine::Event<const Item&, const Item&, int>;

    // What a penniless player gets on top of the cheapest speargun's price.
    static constexpr std::int32_t kTopUpMargin = 5;

    // The player's catches (Shooting::GetFish), heard while enabled; the level's start-up
    // scene hands it over, as the catch lives above the equipment.
    void Listen(CatchEvent& catches);

    void GetFish(const Item& diver, const Item& fish, int experience);
    void UpdateEquipWear(const Item& fish);
    void UpdateEquipHealth(const Item& item, const Item& fish);
    void ShowPopup(const std::string& title, const std::string& body);
    void GetBalance();

private:
    engine::Routine BrokeEquip(Item item);
};

} // namespace game
