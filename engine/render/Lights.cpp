/*
 * Steps a caustics light through its cookies as game time passes, and generates looping cookie
 * frames from layered sine waves. The update moves cookieIndex, and currentCookie reads it within
 * bounds.
 */
#include "engine/render/Lights.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine::render {

void CausticsLight::update() {
    if (framesPerSecond <= 0 || cookies.empty()) return;
    frameClock_ += engine().clock().deltaTime();
    const double frameLength = 1.0 / framesPerSecond;
    // Leftover time stays in the clock, and a long frame may skip cookies: at 10 a second, a step
    // of 0.25 s from zero advances two and keeps 0.05 s.
    while (frameClock_ >= frameLength) {
        frameClock_ -= frameLength;
        cookieIndex = (cookieIndex + 1) % static_cast<int>(cookies.size());
    }
}

const Texture* CausticsLight::currentCookie() const {
    if (cookies.empty()) return nullptr;
    // cookieIndex is public and the list can shrink, so the index is clamped: 9 with four cookies
    // shows the last, 3.
    const int index = std::clamp(cookieIndex, 0, static_cast<int>(cookies.size()) - 1);
    return cookies[static_cast<std::size_t>(index)].get();
}

std::vector<TexturePtr> makeCausticsCookies(int frames, int size) {
    std::vector<TexturePtr> cookies;
    const float tau = glm::two_pi<float>();
    for (int f = 0; f < frames; ++f) {
        auto texture = std::make_shared<Texture>(size, size);
        const float phase = tau * static_cast<float>(f) / static_cast<float>(frames);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float u = tau * static_cast<float>(x) / static_cast<float>(size);
                const float v = tau * static_cast<float>(y) / static_cast<float>(size);
                // Whole wave numbers keep the pattern tiling; whole phase turns keep it looping.
                float sum = 0;
                sum += std::sin(2 * u + std::sin(v + phase) + phase);
                sum += std::sin(3 * v - std::sin(2 * u - phase) - 2 * phase);
                sum += std::sin(2 * (u + v) + std::cos(u - phase) + phase);
                // The pattern is bright where the waves cancel: a sum of 0 gives 255, 0.6 gives a
                // ridge of 0.5 and about 31 once cubed, and 1.2 or more gives black.
                const float ridge = 1.0f - std::min(1.0f, std::abs(sum) / 1.2f);
                const auto value = static_cast<std::uint8_t>(std::clamp(std::pow(ridge, 3.0f) * 255.0f, 0.0f, 255.0f));
                texture->setPixel(x, y, value, value, value, 255);
            }
        }
        texture->changed();
        cookies.push_back(std::move(texture));
    }
    return cookies;
}

} // namespace engine::render
