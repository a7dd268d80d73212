#pragma once

#include <memory>

namespace game {

struct EquipmentPassport1;

// A component of a real object that sets itself up from its item once the two are bound.
class IEqInit {
public:
    virtual ~IEqInit() = default;
    virtual void Init(const std::shared_ptr<EquipmentPassport1>& item) = 0;
};

} // namespace game
