#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localization/Languages.h"
#include "game/views/iSimpleView.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

class LanguageUIItem;

// The settings screen: the sound switch, the graphics level and the language list. The sound
// manager's effects mute follows the record's switch for as long as the screen exists.
class Settings final : public iSimpleView {
public:
    engine::Handle<engine::Object> content;
    engine::Handle<engine::Object> languagePanel;
    // Builds one language entry under the given parent.
    std::function<LanguageUIItem*(engine::Object& parent)> languagePref;
    std::vector<engine::Handle<LanguageUIItem>> languageItems;
    std::vector<std::string> languageSprites; // flag pictures, in list order
    std::vector<Languages> languageTitles;     // the language of each picture
    engine::Handle<engine::ui::Image> img_blood, img_sound, img_graf0, img_graf1, img_graf2;
    engine::Handle<engine::Object> soundOffMark; // shown over the switch while sound is off
    std::vector<engine::Handle<engine::ui::Text>> ttl; // titles "380", "381", ...
    bool blood = true;

    void Init(UIView& uiView) override;
    void Show() override;
    void Hide() override;
    EquipViewTypes GetType() const override { return EquipViewTypes::Settings; }
    void Close();
    void OnBackKey(UIView& /*uiView*/) override { Close(); }

    void ShowLanguage();
    void ClearLanguage();
    void RebuildLanguages() {
        ClearLanguage();
        ShowLanguage();
    }
    void UpdateLng();
    void btnSound();
    void btnLANGUAGE(Languages lang);
    void btnBlood() { blood = !blood; }
    void btnGraf1() { SetGraphics(0); }
    void btnGraf2() { SetGraphics(1); }
    void btnGraf3() { SetGraphics(2); }

    void onEnable() override;
    void onDisable() override;

private:
    void SetGraphics(int level);
    // The sound and graphics buttons show which choice is on.
    void ShowChoices();
    // Effects are muted exactly while the record's SFX switch is off; music keeps its own mute.
    void FollowSoundSwitch();

    engine::Handle<UIView> _uiView;
    engine::Subscription tableLoaded_;
    engine::Subscription dataChanged_;
    engine::Subscription recordReady_;
};

} // namespace game
