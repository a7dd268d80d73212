#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/SpriteAtlas.h"

#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::ui {

// The interface as an engine module: fonts, the sprite and glyph atlases, the screen the
// canvases fit, and the pointer input. It turns the frame's touches into pointer events at
// the start of the frame and lays out and draws every canvas in the render phase. One at
// a time.
//
// Drawing it (after this module's Render-phase handler): upload sprites().image() (RGBA)
// and fonts().atlas().image() (alpha) whenever their version changes; then for each canvas
// of canvases(), in order, draw its drawList() batch by batch with straight-alpha blending,
// the batch's atlas bound, colour = vertex colour x texel (a glyph texel is its alpha only),
// through an orthographic screen projection, or worldMatrix and the camera for world canvases.
// The game's renderer does this in engine/render/ui/UiPass.
class UiModule {
public:
    // Fonts load from <contentDir>/fonts; a missing one logs a warning and draws boxes.
    UiModule(Engine& engine, const std::filesystem::path& contentDir);
    ~UiModule();
    UiModule(const UiModule&) = delete;
    UiModule& operator=(const UiModule&) = delete;

    static UiModule* current();

    // Screen size in pixels and the safe area inside it (the whole screen when not given).
    void setScreen(glm::vec2 sizePixels, std::optional<Rect> safeAreaPixels = std::nullopt);
    glm::vec2 screenSize() const { return screenSize_; }
    Rect safeArea() const { return safeArea_; }
    // Where the camera is, for world canvases that face it; nothing before a camera exists.
    void setCameraPosition(std::optional<glm::vec3> position) { cameraPosition_ = position; }
    const std::optional<glm::vec3>& cameraPosition() const { return cameraPosition_; }

    FontLibrary& fonts() { return fonts_; }
    SpriteAtlas& sprites() { return sprites_; }
    EventSystem& events() { return events_; }
    const std::filesystem::path& contentDir() const { return contentDir_; }
    // Loads <contentDir>/<relativePath> as the named sprite (magenta box when missing).
    const Sprite* loadSprite(const std::string& name, const std::string& relativePath, glm::vec4 border = {});

    // Outermost canvases in drawing order: lowest sorting order first, then as enabled.
    std::vector<Canvas*> canvases() const;
    // Lays out and draws every canvas now: an immediate rebuild for code that reads
    // positions right after changing the tree.
    void rebuildAll();
    // Every raycast target under a screen point across the canvases, topmost first.
    std::vector<RaycastHit> raycastAll(glm::vec2 screenPixels) const;

private:
    Engine& engine_;
    std::filesystem::path contentDir_;
    FontLibrary fonts_;
    SpriteAtlas sprites_;
    EventSystem events_;
    glm::vec2 screenSize_{1920.0f, 1080.0f};
    Rect safeArea_{{0.0f, 0.0f}, {1920.0f, 1080.0f}};
    std::optional<glm::vec3> cameraPosition_;
    Subscription interfacePhase_;
    Subscription renderPhase_;
};

} // namespace engine::ui
