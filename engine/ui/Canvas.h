#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Geometry.h"

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace engine::ui {

class CanvasGroup;
class Graphic;
class RectTransform;
class Selectable;
class Text;

enum class RenderMode { ScreenSpace, WorldSpace };

// Something the interface raycast found under a point, topmost first.
struct RaycastHit {
    Graphic* graphic;
    Object* object;
};

// A text that is drawn and can be seen this frame, with its screen bounds in pixels.
struct VisibleText {
    Text* text;
    Rect screenBounds;
};

// A control on screen this frame: screen bounds in pixels, whether it can be used.
struct VisibleControl {
    Selectable* control;
    Rect screenBounds;
    bool interactable; // its own flag and every canvas group above
    bool receivesPointer; // visible and raycasts reach it (group alpha > 0, blocks raycasts)
};

// The root of an interface tree. A screen-space canvas is scaled from a reference
// resolution (matching width and height half and half), so layouts authored for 1920x1080
// fit any screen; a world-space canvas is placed by its object's transform, its canvas units
// scaled by `worldScale` (a fish's health bar), and can turn to face the camera.
// Each frame the canvas lays its tree out, draws it into its draw list in hierarchy order
// and keeps the raycast targets for pointer input.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpace;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0; // higher draws on top and takes the pointer first
    float worldScale = 0.01f; // world units per canvas unit
    bool facesCamera = false; // world space: turns to face the camera each frame

    ~Canvas() override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    // Canvases active and enabled now, in the order they were enabled.
    static const std::vector<Canvas*>& enabledCanvases();

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // Size of a screen-space canvas in canvas units.
    glm::vec2 size() const;
    glm::vec2 screenToCanvas(glm::vec2 screenPixels) const { return screenPixels / scaleFactor(); }
    glm::vec2 canvasToScreen(glm::vec2 canvasPoint) const { return canvasPoint * scaleFactor(); }
    // The outermost canvas above (or at) this one.
    const Canvas& rootCanvas() const;
    bool isRoot() const;

    // Lays out, draws and collects raycast targets now (the engine does it every frame).
    void rebuild();
    const DrawList& drawList() const { return drawList_; }
    // Every raycast target under a screen point, topmost first. Screen-space canvases only.
    std::vector<RaycastHit> raycastAll(glm::vec2 screenPixels) const;
    const std::vector<VisibleText>& visibleTexts() const { return visibleTexts_; }
    const std::vector<VisibleControl>& visibleControls() const { return visibleControls_; }

private:
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
        std::optional<Rect> clip; // canvas space
    };
    struct RaycastEntry {
        Handle<Graphic> graphic;
        glm::mat3 canvasToLocal;
        Rect rect;
        std::optional<Rect> clip;
    };

    static void applyGroup(const CanvasGroup& group, State& state);
    void visit(Object& object, const Rect& parentRect, const glm::mat3& parentToCanvas, State state, DrawListBuilder& out);
    void drawGraphic(Graphic& graphic, RectTransform& rect, const State& state, DrawListBuilder& out);
    Rect toScreen(const Rect& canvasRect) const;
    void faceCamera();

    DrawList drawList_;
    DrawListBuilder builder_;
    std::vector<RaycastEntry> raycasts_;
    std::vector<VisibleText> visibleTexts_;
    std::vector<VisibleControl> visibleControls_;
    float pixelsPerUnit_ = 1.0f;
};

} // namespace engine::ui
