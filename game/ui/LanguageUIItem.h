#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/localization/Languages.h"

#include <string>

namespace game {

class Settings;

// One flag of the settings' language list. Choosing it loads the new table; the list is
// rebuilt (and the mark moves) only once that table has loaded.
class LanguageUIItem final : public engine::Component {
public:
    engine::Handle<engine::ui::Image> langImg;
    engine::Handle<engine::Object> active; // the mark on the current language
    engine::Handle<engine::ui::Button> button;
    engine::Handle<Settings> settings;
    bool isWaiting = false;

    void Init(Languages lng, const std::string& lngSprite, bool isActive, Settings& owner);
    void ChangeLanguage(Languages lng);
    Languages language() const { return language_; }

    void onEnable() override;
    void onDisable() override;

private:
    void OnLoadedLocalizator();

    Languages language_ = Languages::English;
    engine::Subscription tableLoaded_;
};

} // namespace game
