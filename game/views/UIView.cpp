/*
 * Keeps one view per kind and routes every show and hide through it. onStart collects the views
 * from the direct children; ShowView and HideView look the kind up, update the list of open kinds
 * and raise the events. A kind with no view is ignored without an event.
 */
#include "game/views/UIView.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/services/FAnalytics.h"

#include <algorithm>
#include <string>

namespace game {

void UIView::onStart() {
    views.clear();
    for (engine::Object* child : object().children()) {
        auto* view = child->getComponent<iSimpleView>();
        if (!view) continue;
        const EquipViewTypes type = view->GetType();
        if (views.count(type)) {
            engine::Log::error("UIView: a second view of kind " + std::string(EquipViewTypesName(type)) + " (" + child->path() +
                               ") is ignored; the first one stays");
            continue;
        }
        // Registered before Init, so a view can already be found by its kind during that call.
        views[type] = view;
        view->Init(*this);
    }
}

iSimpleView* UIView::Find(EquipViewTypes type) const {
    const auto found = views.find(type);
    return found == views.end() ? nullptr : found->second.get();
}

bool UIView::IsActive(EquipViewTypes type) const { return std::find(activeView.begin(), activeView.end(), type) != activeView.end(); }

bool UIView::AnyScreenOpen() const {
    return std::any_of(activeView.begin(), activeView.end(), [](EquipViewTypes type) { return type != EquipViewTypes::GamePlay; });
}

void UIView::ShowView(EquipViewTypes type) {
    iSimpleView* view = Find(type);
    if (!view) return;
    onScreenOpening.raise();
    if (FAnalytics* analytics = FAnalytics::Instance()) {
        analytics->LogEvent("SHOW_VIEW_" + std::string(EquipViewTypesName(type)), "", 0, false);
    }
    view->Show();
    // Each kind once: a view shown twice is still closed by one HideView.
    if (!IsActive(type)) activeView.push_back(type);
    // Listeners run after the list is updated and see the view as active, whereas its own Show may
    // run before that.
    onSimpleViewOpened.raise(true);
    onSimpleViewOpenedType.raise(type, true);
}

void iSimpleView::OnBackKey(UIView& uiView) { uiView.HideView(GetType()); }

void UIView::HideView(EquipViewTypes type) {
    iSimpleView* view = Find(type);
    if (!view) return;
    // Removed first, so the view counts as closed during Hide and in the events. A kind that was
    // not open is still hidden and announced.
    std::erase(activeView, type);
    view->Hide();
    onSimpleViewOpened.raise(false);
    onSimpleViewOpenedType.raise(type, false);
}

} // namespace game
