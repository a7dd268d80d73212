#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/ui/PopUpBase.h"
#include "game/ui/PopUpInfo.h"

#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace game {

class UIView;

// The popup queue: one blocking popup at a time, each in the component registered for its
// kind; the next opens when the current one reports closed.
class PopupManager final : public engine::Component {
public:
    std::deque<PopUpInfo> _popUpQueue;
    std::map<PopupType, engine::Handle<PopUpBase>> popUps;
    // True when a blocking popup opens, false when the last one open closes; the speargun
    // holds still meanwhile. Class-wide: the
    // game has one popup queue, and what is open matters, not who opened it.
    static inline engine::Event<bool> PopupOpen;
    bool _isWaiting = false;

    // Registers the popup components under this object (first of a kind wins); run at every
    // level start.
    void onStart();
    static PopUpInfo Build(PopupType type) { return PopUpInfo(type); }
    void Add(PopUpInfo info);
    // Closes the kind's popup and drops its queued records.
    void Close(PopupType type);
    // Forgets the queue and the hold of the popup on screen, which stays up.
    void ClearQueue();
    // A screen opened through the registry closes the tip and forgets the queue.
    void FollowViews(UIView& views);

    // The record of the popup holding the queue, if any.
    const std::optional<PopUpInfo>& Current() const { return current_; }

private:
    void OpenPopup();
    void OnPopupClosed(PopUpBase* popup);
    void MarkOpen(PopUpBase& popup);
    void MarkClosed(PopUpBase* popup);

    std::optional<PopUpInfo> current_;
    engine::Handle<PopUpBase> holder_;
    // Blocking popups shown and not yet closed, the queue's holder or not.
    std::vector<engine::Handle<PopUpBase>> openBlocking_;
    struct ClosedSubscription {
        engine::Handle<PopUpBase> popup; // empty once that component is gone
        engine::Subscription token;
    };
    std::map<PopUpBase*, ClosedSubscription> closedSubscriptions_;
    engine::Subscription screenOpening_;
};

} // namespace game
