/*
 * A registry view of kind Menu that needs nothing from the registry and only switches one object.
 */
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/views/iSimpleView.h"

namespace game {

// The pause menu.
class MenuUI final : public iSimpleView {
public:
    // While this is empty, Show and Hide do nothing.
    engine::Handle<engine::Object> content;

    void Init(UIView& /*uiView*/) override {}
    void Show() override;
    void Hide() override;
    EquipViewTypes GetType() const override { return EquipViewTypes::Menu; }
};

} // namespace game
