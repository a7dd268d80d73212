/*
 * Runs a queue in which one popup at a time holds the turn. Add appends a record and OpenPopup
 * takes records from the front until a popup keeps the hold; that popup's closed event frees it
 * and the loop runs again. Apart from the hold, openBlocking_ tracks the blocking popups on
 * screen, so clearing the queue does not lift PopupOpen early.
 */
#include "game/ui/PopupManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/views/UIView.h"

#include <algorithm>
#include <string>

namespace game {

namespace {
// These toasts release the queue as soon as they start showing.
bool Blocks(PopupType type) { return type != PopupType::Congratulation && type != PopupType::MiddleTip; }
} // namespace

void PopupManager::onStart() {
    popUps.clear();
    for (engine::Object* child : object().children()) {
        auto* popup = child->getComponent<PopUpBase>();
        // Only active direct children are registered, so a popup's root object has to stay active
        // even while its panel is hidden.
        if (!popup || !child->activeSelf()) continue;
        const PopupType type = popup->GetPopupType();
        if (popUps.count(type)) continue;
        popUps[type] = popup;
        popup->onStart();
    }
}

void PopupManager::Add(PopUpInfo info) {
    _popUpQueue.push_back(std::move(info));
    OpenPopup();
}

void PopupManager::Close(PopupType type) {
    // Records go first: closing the popup can open the next one in the queue, which might be of
    // this same kind.
    std::erase_if(_popUpQueue, [type](const PopUpInfo& info) { return info.PopupType == type; });
    const auto found = popUps.find(type);
    if (found != popUps.end() && found->second) found->second->Close();
}

void PopupManager::ClearQueue() {
    _popUpQueue.clear();
    _isWaiting = false;
    holder_.reset();
    current_.reset();
}

void PopupManager::FollowViews(UIView& views) {
    screenOpening_ = views.onScreenOpening.subscribe([this] {
        Close(PopupType::MiddleTip);
        ClearQueue();
    });
}

void PopupManager::OpenPopup() {
    // The hold is tested again on each pass, because a toast may release it during Open.
    while (!_isWaiting && !_popUpQueue.empty()) {
        PopUpInfo info = std::move(_popUpQueue.front());
        _popUpQueue.pop_front();
        const auto found = popUps.find(info.PopupType);
        PopUpBase* popup = found == popUps.end() ? nullptr : found->second.get();
        if (!popup) {
            engine::Log::error("PopupManager: no popup component shows the kind " + std::string(PopupTypeName(info.PopupType)) +
                               "; the popup \"" + info.Title + "\" is dropped");
            continue;
        }
        // One subscription per component, however often it opens.
        ClosedSubscription& subscription = closedSubscriptions_[popup];
        // The map is keyed by address, so an empty handle marks an entry whose component is gone
        // and a new one must subscribe afresh.
        if (!subscription.popup) {
            subscription.popup = popup;
            subscription.token = popup->OnPopupClosed.subscribe([this](PopUpBase* closed) { OnPopupClosed(closed); });
        }
        const PopupType type = info.PopupType;
        // The hold is set before Open, since a popup may report closed from inside it; set
        // afterwards, it would never be released.
        _isWaiting = true;
        holder_ = popup;
        current_ = info;
        popup->Open(info);
        // If the popup already gave up the hold, it is not marked as open.
        if (Blocks(type) && holder_ == popup) MarkOpen(*popup);
    }
}

void PopupManager::MarkOpen(PopUpBase& popup) {
    const engine::Handle<PopUpBase> handle(&popup);
    if (std::find(openBlocking_.begin(), openBlocking_.end(), handle) == openBlocking_.end()) openBlocking_.push_back(handle);
    PopupOpen.raise(true);
}

// The hold on the speargun follows the popups truly on screen, whatever cleared the queue
// meanwhile: it lifts when the last of them closes.
void PopupManager::MarkClosed(PopUpBase* popup) {
    const std::size_t before = openBlocking_.size();
    std::erase_if(openBlocking_, [popup](const engine::Handle<PopUpBase>& open) { return !open || open.get() == popup; });
    // The count beforehand keeps a closing toast, which was never marked, from raising false.
    if (openBlocking_.empty() && before > 0) PopupOpen.raise(false);
}

void PopupManager::OnPopupClosed(PopUpBase* popup) {
    closedSubscriptions_.erase(popup);
    MarkClosed(popup);
    // A popup that lost its hold when the queue was cleared must not release a newer one.
    if (!_isWaiting || holder_.get() != popup) return;
    _isWaiting = false;
    holder_.reset();
    current_.reset();
    OpenPopup();
}

} // namespace game
