/*
 * Lays out a canvas with its descendants and gathers what is to be drawn and hit. rebuild clears
 * the lists, places the root rectangle and walks the tree with visit, which passes rectangle,
 * matrix and group state down to the children. The same walk fills the draw list, the raycast
 * targets, the visible texts and the controls, so raycastAll works from the layout of the last
 * rebuild. Layout is worked out in canvas units, and pixelsPerUnit_ turns it into pixels.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace engine::ui {

namespace {

// Pixels per canvas unit of a world canvas's text, a fair sharpness for bars and labels.
constexpr float kWorldPixelsPerUnit = 1.0f;

glm::vec2 screenSizeNow() {
    const UiModule* ui = UiModule::current();
    return ui ? ui->screenSize() : glm::vec2(1920.0f, 1080.0f);
}

glm::mat3 scaling(float s) {
    glm::mat3 m(1.0f);
    m[0][0] = m[1][1] = s;
    return m;
}

// Components of one object that the layout and drawing passes read.
struct Parts {
    RectTransform* rect = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutGroup* layout = nullptr;
    CanvasGroup* group = nullptr;
    Selectable* control = nullptr;
    bool mask = false;
    bool safeArea = false;
    std::vector<Graphic*> graphics;
};

// The role tells the type, which is what the static casts rely on. Disabled components are left
// out. If a role occurs twice the last one wins, except for graphics, which are all kept in
// component order.
Parts partsOf(const Object& object) {
    Parts parts;
    for (const auto& component : object.components()) {
        auto* c = dynamic_cast<UiComponent*>(component.get());
        if (!c || !c->enabled()) continue;
        switch (c->uiRole()) {
        case UiRole::Rect: parts.rect = static_cast<RectTransform*>(c); break;
        case UiRole::Graphic: parts.graphics.push_back(static_cast<Graphic*>(c)); break;
        case UiRole::Group: parts.group = static_cast<CanvasGroup*>(c); break;
        case UiRole::Layout: parts.layout = static_cast<LayoutGroup*>(c); break;
        case UiRole::Fitter: parts.fitter = static_cast<ContentSizeFitter*>(c); break;
        case UiRole::Mask: parts.mask = true; break;
        case UiRole::SafeArea: parts.safeArea = true; break;
        case UiRole::Control: parts.control = static_cast<Selectable*>(c); break;
        case UiRole::Other: break;
        }
    }
    return parts;
}

// A local static, so the list exists by the time the first canvas uses it, whatever the order of
// static initialisation.
std::vector<Canvas*>& registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

} // namespace

// An object torn down with its world hears no onDisable; it must not stay listed.
Canvas::~Canvas() { std::erase(registry(), this); }
void Canvas::onEnable() { registry().push_back(this); }
void Canvas::onDisable() { std::erase(registry(), this); }
const std::vector<Canvas*>& Canvas::enabledCanvases() { return registry(); }

void Canvas::awake() {
    if (!object().getComponent<RectTransform>()) object().addComponent<RectTransform>();
}

// The two ratios are blended as logarithms, so doubling one and halving the other cancel out at a
// match of 0.5. For a 3840 x 1080 screen and a 1920 x 1080 reference the logs are 1 and 0, the
// blend at 0.5 is 0.5 and the factor about 1.41.
float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return kWorldPixelsPerUnit;
    const glm::vec2 screen = screenSizeNow();
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

glm::vec2 Canvas::size() const {
    if (renderMode == RenderMode::WorldSpace) {
        const RectTransform* rect = object().getComponent<RectTransform>();
        return rect ? rect->sizeDelta : glm::vec2(0.0f);
    }
    return screenSizeNow() / scaleFactor();
}

// Climbs to the top instead of stopping at the first canvas found, so the result is the outermost
// one.
const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Object* o = object().parent(); o; o = o->parent()) {
        if (const Canvas* c = o->getComponent<Canvas>()) root = c;
    }
    return *root;
}

bool Canvas::isRoot() const { return &rootCanvas() == this; }

Rect Canvas::toScreen(const Rect& canvasRect) const { return {canvasRect.min * pixelsPerUnit_, canvasRect.size * pixelsPerUnit_}; }

void Canvas::rebuild() {
    drawList_.clear();
    raycasts_.clear();
    visibleTexts_.clear();
    visibleControls_.clear();
    RectTransform* root = object().getComponent<RectTransform>();
    if (!root || !object().activeInHierarchy()) return;
    // Comes before worldMatrix is read from the transform; otherwise the turn would show one
    // rebuild late.
    if (facesCamera) faceCamera();

    const bool world = renderMode == RenderMode::WorldSpace;
    pixelsPerUnit_ = scaleFactor();
    drawList_.worldSpace = world;
    drawList_.worldMatrix = world ? glm::scale(transform().localToWorld(), glm::vec3(worldScale)) : glm::mat4(1.0f);
    // A world canvas has its pivot at the origin: a pivot of 0.5 and a size of 200 x 100 put the
    // minimum at (-100, -50).
    const Rect rootRect = world ? Rect{-root->pivot * root->sizeDelta, root->sizeDelta} : Rect{{0.0f, 0.0f}, size()};
    root->placeAsRoot(rootRect);

    DrawListBuilder& out = builder_;
    out.begin(drawList_);
    State state;
    const Parts parts = partsOf(object());
    // visit starts at the children, so the canvas object's own group and layout are applied here.
    if (parts.group) applyGroup(*parts.group, state);
    if (parts.layout) parts.layout->arrange(*root);
    for (Object* child : object().children()) visit(*child, rootRect, glm::mat3(1.0f), state, out);
    out.finish();
}

void Canvas::applyGroup(const CanvasGroup& group, State& state) {
    state.alpha = group.ignoreParentGroups ? group.alpha : state.alpha * group.alpha;
    state.interactable = (group.ignoreParentGroups || state.interactable) && group.interactable;
    state.blocksRaycasts = (group.ignoreParentGroups || state.blocksRaycasts) && group.blocksRaycasts;
}

// state is taken by value, so what a group or mask changes here reaches the descendants but not
// the siblings. The object's size is settled before place, and its layout arranges the children
// before they are visited.
void Canvas::visit(Object& object, const Rect& parentRect, const glm::mat3& parentToCanvas, State state, DrawListBuilder& out) {
    if (!object.activeInHierarchy()) return;
    const Parts parts = partsOf(object);
    RectTransform* rect = parts.rect;
    if (rect) {
        if (parts.safeArea && renderMode == RenderMode::ScreenSpace) {
            const UiModule* ui = UiModule::current();
            const glm::vec2 screen = screenSizeNow();
            const Rect safe = ui ? ui->safeArea() : Rect{{0.0f, 0.0f}, screen};
            // The anchors become fractions of the screen: a safe area starting 120 pixels up a
            // 2400-pixel screen gives anchorMin.y = 0.05. Zero offset and size then leave the
            // rectangle to the anchors alone.
            rect->anchorMin = safe.min / screen;
            rect->anchorMax = safe.max() / screen;
            rect->anchoredPosition = rect->sizeDelta = {0.0f, 0.0f};
        }
        if (parts.fitter) {
            const glm::vec2 preferred = preferredSizeOf(object, rect->sizeDelta.x);
            if (parts.fitter->horizontalFit == FitMode::PreferredSize) rect->sizeDelta.x = preferred.x;
            if (parts.fitter->verticalFit == FitMode::PreferredSize) rect->sizeDelta.y = preferred.y;
        }
        rect->place(parentRect, parentToCanvas);
        if (parts.layout) parts.layout->arrange(*rect);
    }
    if (parts.group) applyGroup(*parts.group, state);
    if (rect && parts.mask) {
        // Set before the graphics are drawn, so a mask clips its own object as well as what lies
        // below it; a nested mask can only narrow the clip.
        const Rect bounds = rect->canvasBounds();
        state.clip = state.clip ? state.clip->intersect(bounds) : bounds;
    }
    if (rect) {
        for (Graphic* graphic : parts.graphics) drawGraphic(*graphic, *rect, state, out);
        if (parts.control) {
            Rect bounds = rect->canvasBounds();
            if (state.clip) bounds = bounds.intersect(*state.clip);
            // A control is listed even when it is clipped away or transparent; the last value is
            // then false.
            visibleControls_.push_back({parts.control, toScreen(bounds), state.interactable && parts.control->isInteractable(),
                                        state.alpha > 0.0f && state.blocksRaycasts && bounds.size.x > 0 && bounds.size.y > 0});
        }
    }
    // An object without a RectTransform is passed through: its children are placed against the
    // nearest rectangle above.
    const Rect& childParent = rect ? rect->rect() : parentRect;
    const glm::mat3& childToCanvas = rect ? rect->localToCanvas() : parentToCanvas;
    for (Object* child : object.children()) visit(*child, childParent, childToCanvas, state, out);
}

void Canvas::drawGraphic(Graphic& graphic, RectTransform& rect, const State& state, DrawListBuilder& out) {
    const glm::mat3 toTarget = scaling(pixelsPerUnit_) * rect.localToCanvas();
    std::optional<Rect> clip;
    if (state.clip) clip = toScreen(*state.clip);
    out.beginElement(graphic.texture(), toTarget, clip);
    DrawContext context{out, {1.0f, 1.0f, 1.0f, state.alpha}, pixelsPerUnit_};
    graphic.draw(rect, context);
    out.endElement();

    // A rectangle scaled to nothing has a determinant of 0 and no inverse, so it cannot become a
    // raycast target.
    if (graphic.raycastTarget && state.blocksRaycasts && std::abs(glm::determinant(rect.localToCanvas())) > 1e-12f) {
        raycasts_.push_back({&graphic, glm::inverse(rect.localToCanvas()), rect.rect(), state.clip});
    }
    if (graphic.texture() != UiTexture::Glyphs) return;
    if (auto* text = dynamic_cast<Text*>(&graphic); text && state.alpha > 0.0f && text->color.a > 0.0f && !text->text.empty()) {
        Rect bounds = rect.canvasBounds();
        if (state.clip) bounds = bounds.intersect(*state.clip);
        const Rect screen = toScreen(bounds);
        const Rect onScreen = screen.intersect({{0.0f, 0.0f}, screenSizeNow()});
        // World texts skip the on-screen test, because their rectangles are scaled canvas
        // coordinates and not places on the screen.
        if (renderMode == RenderMode::WorldSpace || (onScreen.size.x > 0.0f && onScreen.size.y > 0.0f)) visibleTexts_.push_back({text, screen});
    }
}

std::vector<RaycastHit> Canvas::raycastAll(glm::vec2 screenPixels) const {
    std::vector<RaycastHit> hits;
    if (renderMode != RenderMode::ScreenSpace) return hits;
    const glm::vec2 point = screenToCanvas(screenPixels);
    // Walked backwards, so what was drawn last comes first. The clip is tested in canvas units,
    // the rectangle in the graphic's own space, which also copes with rotation.
    for (auto it = raycasts_.rbegin(); it != raycasts_.rend(); ++it) {
        if (it->clip && !it->clip->contains(point)) continue;
        if (!it->rect.contains(applyAffine(it->canvasToLocal, point))) continue;
        // The entry dates from the last rebuild, and the graphic may have gone or been disabled
        // since.
        Graphic* graphic = it->graphic.get();
        if (!graphic || !graphic->isActiveAndEnabled()) continue;
        hits.push_back({graphic, &graphic->object()});
    }
    return hits;
}

void Canvas::faceCamera() {
    const UiModule* ui = UiModule::current();
    if (!ui || !ui->cameraPosition()) return;
    // Points from the camera to the canvas; when the two coincide there is no direction and the
    // rotation is kept.
    const glm::vec3 away = transform().position() - *ui->cameraPosition();
    if (glm::length(away) > 1e-6f) transform().setRotation(Transform::lookRotation(away));
}

} // namespace engine::ui
