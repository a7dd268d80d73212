/*
 * Declares the toast for a caught fish, which shows its title, weight and picture, and an
 * experience panel when there is experience text to show.
 */
#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/SideToast.h"

#include <vector>

namespace game {

// The catch toast.
class Congrat final : public SideToast {
public:
    engine::Handle<engine::ui::Text> fishTitle, fishWeight, expTxt;
    engine::Handle<engine::ui::Image> fishPic;
    std::vector<engine::Handle<engine::ui::Image>> stars;
    engine::Handle<engine::Object> experincePanel;

    game::PopupType GetPopupType() const override { return game::PopupType::Congratulation; }
    void Open(const PopUpInfo& info) override;

protected:
    // The experience panel and stars are left out of the shake.
    std::vector<engine::Object*> ShakenParts() const override;
};

} // namespace game
