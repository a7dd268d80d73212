#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>

namespace game {

struct EquipmentPassport1;

// One segment of the lucky wheel: the prize's picture and, for a pack, its quantity.
class SpinItemUI final : public engine::Component {
public:
    engine::Handle<engine::ui::Image> icon;
    engine::Handle<engine::ui::Text> count;
    std::shared_ptr<const EquipmentPassport1> passport1;
    int countVal = 0; // 0 for a single item

    void Init(std::shared_ptr<const EquipmentPassport1> prize, int _count);
};

} // namespace game
