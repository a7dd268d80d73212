#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

// The player's gold and gems on a screen that spends or earns them, kept current while shown.
class PurseView final : public engine::Component {
public:
    engine::Handle<engine::ui::Text> gold;
    engine::Handle<engine::ui::Text> gems;

    void awake() override;
    void onEnable() override { Refresh(); }
    void Refresh();
};

} // namespace game
