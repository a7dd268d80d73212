#pragma once

#include "engine/core/Component.h"
#include "game/views/EquipViewTypes.h"

namespace game {

class UIView;

// A full-screen view the registry shows and hides by kind.
class iSimpleView : public engine::Component {
public:
    // Called once by the registry right after it registered the view.
    virtual void Init(UIView& uiView) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Constant for the life of the view.
    virtual EquipViewTypes GetType() const = 0;
    virtual engine::Object& GetViewObject() { return object(); }
};

} // namespace game
