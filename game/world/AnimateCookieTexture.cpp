#include "game/world/AnimateCookieTexture.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Lights.h"

namespace game {

void AnimateCookieTexture::start() { Begin(); }

void AnimateCookieTexture::onEnable() {
    if (started()) Begin();
}

void AnimateCookieTexture::Begin() {
    cLight = object().getComponent<engine::render::CausticsLight>();
    if (!cLight) {
        engine::Log::warning("AnimateCookieTexture: no light found on \"" + object().name() + "\"");
        setEnabled(false);
        return;
    }
    // Nothing to show, or no time to show it in: the light keeps the cookie it has.
    if (textures.empty() || fps <= 0) return;
    // This script picks the frames now; the light's own cycling would fight it.
    cLight->framesPerSecond = 0;
    cLight->cookies = textures;
    startRoutine(switchCookie());
}

int AnimateCookieTexture::NextFrame() {
    const int count = static_cast<int>(textures.size());
    if (count == 0) return 0;
    switch (animMode) {
    case AnimMode::forwards: frameNr = (frameNr + 1) % count; break;
    case AnimMode::backwards: frameNr = frameNr <= 0 ? count - 1 : frameNr - 1; break;
    case AnimMode::random: frameNr = engine().random().range(0, count); break;
    }
    return frameNr;
}

engine::Routine AnimateCookieTexture::switchCookie() {
    while (true) {
        if (engine::render::CausticsLight* light = cLight.get()) light->cookieIndex = frameNr;
        co_await engine::seconds(1.0 / fps);
        NextFrame();
    }
}

void AnimateCookieTexture::update() { transform().translate(moveDelta * engine().clock().deltaTime()); }

} // namespace game
