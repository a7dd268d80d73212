#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/services/AdFormat.h"

#include <functional>

namespace game {

// The full-screen card our ad SDK shows as its advertisement: a house advertisement over
// everything else, with a close button and a bar that fills while it runs. It takes every
// touch, so nothing behind it can be pressed.
class AdCard final : public engine::Component {
public:
    static constexpr const char* kCloseButtonName = "btnAdClose";
    // Above the popups, the drowned screen and the loading screens.
    static constexpr int kSortingOrder = 950;

    // Builds the card on a canvas of its own that survives level loads; `onClose` runs when
    // the player presses the close button.
    static AdCard* Show(engine::World& world, AdFormat format, std::function<void()> onClose);

    // How much of the advertisement has run, 0 to 1.
    void SetProgress(float shown);
    // Takes the card off the screen.
    void Hide();

private:
    engine::Handle<engine::ui::Image> progress_;
};

} // namespace game
