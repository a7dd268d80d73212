#pragma once

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine::render {

// The sun: shines along its object's forward (+Z). The first active one lights the scene.
class DirectionalLight : public Component {
public:
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
};

// Light through a rippling surface, projected straight down onto everything below
// `surfaceHeight`: a brightness pattern (the cookie) tiled over world XZ. The cookie shown
// is `cookies[cookieIndex]`; with `framesPerSecond` above 0 it cycles on its own.
class CausticsLight : public Component {
public:
    std::vector<TexturePtr> cookies;
    int cookieIndex = 0;
    float framesPerSecond = 0;
    float tileSize = 8.0f;   // world units one cookie covers
    float intensity = 0.6f;
    float surfaceHeight = 0; // no caustics above this height
    float fadeDepth = 25.0f; // units below the surface over which the pattern fades out

    void update() override;
    const Texture* currentCookie() const;

private:
    double frameClock_ = 0;
};

// Cookie frames of a caustics pattern: bright wandering lines that loop seamlessly over
// `frames` steps and tile across their edges.
std::vector<TexturePtr> makeCausticsCookies(int frames, int size);

} // namespace engine::render
