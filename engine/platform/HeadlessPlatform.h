#pragma once

#include "engine/platform/Platform.h"

namespace engine {

// No window and no GPU: every frame advances by the same frame time, as fast as it can.
class HeadlessPlatform final : public Platform {
public:
    HeadlessPlatform(double frameTime, glm::ivec2 screenSize) : frameTime_(frameTime), screenSize_(screenSize) {}

    bool headless() const override { return true; }
    void pollEvents(Engine& /*engine*/) override {}
    double nextFrameTime() override { return frameTime_; }
    glm::ivec2 screenSize() const override { return screenSize_; }

private:
    double frameTime_;
    glm::ivec2 screenSize_;
};

} // namespace engine
