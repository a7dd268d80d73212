#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/views/iSimpleView.h"

#include <vector>

namespace game {

// The upgrade panel: a view that only opens and closes.
class UpgradeView final : public iSimpleView {
public:
    engine::Handle<engine::Object> content;
    std::vector<engine::Handle<engine::ui::Text>> param;

    void Init(UIView& uiView) override { _uiView = &uiView; }
    void Show() override;
    void Hide() override;
    EquipViewTypes GetType() const override { return EquipViewTypes::Upgrade; }
    void Close();

private:
    engine::Handle<UIView> _uiView;
};

} // namespace game
