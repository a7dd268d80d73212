#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace game {

struct EquipmentPassport1;

// Marks a visible object as the real object of a live item.
class Equipment : public engine::Component {
public:
    std::weak_ptr<EquipmentPassport1> equipment;
};

} // namespace game
