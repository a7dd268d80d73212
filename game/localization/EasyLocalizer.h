#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

// Shows the text of an authored key on a text element and follows every table load, so a
// static text changes language as soon as the new table is in.
class EasyLocalizer final : public engine::Component {
public:
    engine::Handle<engine::ui::Text> text; // the element on this object when not set
    std::string LocalizedKey;

    void onEnable() override;
    void onDisable() override;
    void UpdateTexts();

private:
    engine::Subscription tablesLoaded_;
};

} // namespace game
