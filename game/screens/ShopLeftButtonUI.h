#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace game {

// A page button on the in-game shop's left side.
class ShopLeftButtonUI final : public engine::Component {
public:
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::ui::Image> icon;
    engine::Handle<engine::ui::Image> bg; // the background the shop colours by selection
    engine::Handle<engine::ui::Text> title;

    void Init(const std::string& _title, const std::string& _icon);
    // Makes `callback` the button's only press action.
    void OnClick(std::function<void()> callback);
};

} // namespace game
