/*
 * Listens for posted service notices while enabled and queues each as a one-button popup on the
 * PopupManager beside it, dropping the notice if there is none.
 */
#include "game/ui/ServiceNoticePopups.h"

#include "engine/core/Object.h"
#include "game/localization/LocalizationManager.h"
#include "game/services/ServiceNotice.h"
#include "game/ui/PopupManager.h"

namespace game {

void ServiceNoticePopups::awake() {
    listenWhileEnabled(ServiceNotice::Posted, [this](const ServiceNotice& notice) { Show(notice); });
}

void ServiceNoticePopups::Show(const ServiceNotice& notice) {
    auto* popups = object().getComponent<PopupManager>();
    if (!popups) return;
    const LocalizationManager* localization = LocalizationManager::Instance();
    // Without a localization manager the key itself is shown, so the notice still appears.
    const auto text = [localization](const std::string& key) { return localization ? localization->GetLocalizedValue(key) : key; };
    popups->Add(PopupManager::Build(PopupType::Simple).AddTitle(text(notice.titleKey)).AddBody(text(notice.bodyKey)).AddButton(text(notice.buttonKey), {}));
}

} // namespace game
