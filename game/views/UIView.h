#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/views/iSimpleView.h"

#include <map>
#include <vector>

namespace game {

// The registry of full-screen views: the views directly under its object, shown and hidden
// by kind. It keeps the kinds opened through it and tells the game about every show and hide.
class UIView final : public engine::Component {
public:
    std::map<EquipViewTypes, engine::Handle<iSimpleView>> views;
    // A full-screen view opened (true) or closed. Class-wide: every screen opens through the
    // one registry, and the typed event names the view.
    static inline engine::Event<bool> onSimpleViewOpened;
    static inline engine::Event<EquipViewTypes, bool> onSimpleViewOpenedType;
    // Raised by ShowView before the view shows, so the popups can make way for a screen.
    engine::Event<> onScreenOpening;
    // Kinds opened through ShowView and not closed through HideView yet, each once, in the
    // order they opened.
    std::vector<EquipViewTypes> activeView;

    // Rebuilds the registry from the children; run at every level start.
    void onStart();
    void ShowView(EquipViewTypes type);
    void HideView(EquipViewTypes type);

    iSimpleView* Find(EquipViewTypes type) const;
    bool IsActive(EquipViewTypes type) const;
    // Whether a view other than the gameplay HUD is open through the registry.
    bool AnyScreenOpen() const;
};

} // namespace game
