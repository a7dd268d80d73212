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
    // The back key over this screen when it is the top one: it closes as its close button
    // would. A screen that must be answered overrides this to do nothing.
    virtual void OnBackKey(UIView& uiView);
};

} // namespace game
