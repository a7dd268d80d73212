#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ui/PopUpInfo.h"

#include <string_view>

namespace game {

// A popup component: serves one kind, fills itself from a PopUpInfo, and raises
// OnPopupClosed once it no longer holds the queue.
class PopUpBase : public engine::Component {
public:
    engine::Event<PopUpBase*> OnPopupClosed;

    virtual game::PopupType GetPopupType() const = 0;
    // One-time set-up when the manager registers it.
    virtual void onStart() = 0;
    virtual void Open(const PopUpInfo& info) = 0;
    virtual void Close() = 0;
    // Plays a named animation state; kinds without animation states have none to play.
    virtual void Animate(std::string_view /*name*/) {}
    // Whether the popup is on screen (for the state dump).
    virtual bool IsShowing() const = 0;

protected:
    void RaiseClosed() { OnPopupClosed.raise(this); }
};

} // namespace game
