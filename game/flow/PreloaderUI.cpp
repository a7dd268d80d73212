/*
 * Runs a timed bar on the engine clock: Show stamps the start, update fills the bar by elapsed
 * over loadingTime (0.25 s of 1 s gives 0.25) and hides it at full time.
 */
#include "game/flow/PreloaderUI.h"

#include "engine/core/Engine.h"

namespace game {

float PreloaderUI::Now() const { return static_cast<float>(engine().clock().time()); }

void PreloaderUI::Show() {
    if (content) content->setActive(true);
    isShow = true;
    startTime = Now();
}

void PreloaderUI::Hide() {
    if (content) content->setActive(false);
    isShow = false;
}

void PreloaderUI::update() {
    if (!isShow) return;
    const float elapsed = Now() - startTime;
    if (progress) progress->fillAmount = elapsed / loadingTime;
    if (elapsed >= loadingTime) {
        startTime = Now();
        Hide();
    }
}

} // namespace game
