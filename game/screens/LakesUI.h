#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/views/iSimpleView.h"

#include <vector>

namespace game {

class LakesItemUI;

// The lakes screen: a row per location, and quick travel to the first one the player can
// reach and afford.
class LakesUI final : public iSimpleView {
public:
    // What quick travel needs of a row.
    struct Choice {
        bool available = false;
        int goldPrice = 0;
    };

    engine::Handle<engine::Object> content;
    engine::Handle<engine::Object> container; // its direct children are the rows
    engine::Handle<engine::Object> LakesPopup;
    std::vector<engine::Handle<LakesItemUI>> lakeItems;
    bool isInit = false;

    void Init(UIView& uiView) override;
    void Show() override;
    void Hide() override;
    EquipViewTypes GetType() const override { return EquipViewTypes::Lakes; }
    void Close();
    void GoTo();

    // The first available row whose price is below the gold, else the first row; -1 with none.
    static int QuickTravelIndex(const std::vector<Choice>& rows, int gold);

private:
    engine::Handle<UIView> _uiView;
};

} // namespace game
