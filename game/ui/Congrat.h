#pragma once

#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimatedPopup.h"

#include <vector>

namespace game {

// Toasts that slide in from the side, shake their picture and texts, and slide out after
// `delay`: the catch congratulation releases the queue as it appears, the dialog holds it
// until it leaves.
class SideToast : public AnimatedPopup {
public:
    SideToast() {
        initPos = 500.0f;
        shakeSize = 0.2f;
    }
    void onStart() override { SetActive(false); }
    void Close() override;

protected:
    engine::Routine ShowRoutine(bool releaseAtOnce);
    // The picture and texts that shake once the panel is in.
    virtual std::vector<engine::Object*> ShakenParts() const = 0;
};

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
    std::vector<engine::Object*> ShakenParts() const override;
};

// A message toast that holds the queue while it shows.
class DialogPopup final : public SideToast {
public:
    engine::Handle<engine::ui::Text> title, body;
    engine::Handle<engine::ui::Image> pic;

    DialogPopup() {
        delay = 10.0f;
        shakeSize = 0.1f;
    }
    game::PopupType GetPopupType() const override { return game::PopupType::Simple; }
    void Open(const PopUpInfo& info) override;
    void Close() override;

protected:
    std::vector<engine::Object*> ShakenParts() const override;
};

} // namespace game
