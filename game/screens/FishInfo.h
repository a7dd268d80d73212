#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/views/iSimpleView.h"

#include <memory>
#include <vector>

namespace game {

struct EquipmentPassport1;

// The fish guide: every fish kind of the catalog with its picture, name and description,
// browsed with wrap-around. Each showing steps one kind to the left.
class FishInfo final : public iSimpleView {
public:
    engine::Handle<engine::Object> content;
    engine::Handle<engine::ui::Text> ttl;
    engine::Handle<engine::ui::Text> desc;
    engine::Handle<engine::ui::Image> pic;
    std::vector<std::shared_ptr<const EquipmentPassport1>> fishesRange;
    int currentFish = 0;

    void Init(UIView& uiView) override;
    void Show() override;
    void Hide() override;
    EquipViewTypes GetType() const override { return EquipViewTypes::FishInfo; }
    void Close();

    void btnLeft();
    void btnRight();
    // With no fish kinds the page stays empty.
    void ShowFishInfo();

private:
    engine::Handle<UIView> _uiView;
};

} // namespace game
