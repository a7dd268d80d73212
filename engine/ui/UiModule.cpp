/*
 * Runs the interface's two turns in a frame. In the interface phase the canvases are laid out and
 * then pointer input is matched against them, but only when there is input to handle; in the
 * render phase they are laid out again, which picks up what the game changed in between. Both go
 * through rebuildAll, which takes its canvases from canvases().
 */
#include "engine/ui/UiModule.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/ProceduralSprites.h"

#include <algorithm>
#include <cstdlib>

namespace engine::ui {

namespace {
UiModule* currentModule = nullptr;
}

UiModule::UiModule(Engine& engine, const std::filesystem::path& contentDir)
    : engine_(engine),
      contentDir_(contentDir),
      fonts_(contentDir / "fonts" / "DejaVuSans.ttf", contentDir / "fonts" / "DejaVuSans-Bold.ttf"),
      events_(*this) {
    // current() hands out one pointer for the whole program, so a second module would take it over
    // from the first; the program stops instead.
    if (currentModule) {
        Log::error("a second interface module was created while one runs");
        std::abort();
    }
    currentModule = this;
    addProceduralSprites(sprites_);
    interfacePhase_ = engine_.phase(FramePhase::Interface).subscribe([this] {
        // Pointer input meets the tree as it stands after any change made between frames.
        if (!events_.hasWork(engine_.input())) return;
        rebuildAll();
        events_.process(engine_.input());
    });
    renderPhase_ = engine_.phase(FramePhase::Render).subscribe([this] { rebuildAll(); });
}

UiModule::~UiModule() { currentModule = nullptr; }

UiModule* UiModule::current() { return currentModule; }

void UiModule::setScreen(glm::vec2 sizePixels, std::optional<Rect> safeAreaPixels) {
    // Neither side goes below 1 pixel, so a 0 by 0 screen becomes 1 by 1. The default safe area
    // uses this raised size, not the one passed in.
    screenSize_ = glm::max(sizePixels, glm::vec2(1.0f));
    safeArea_ = safeAreaPixels.value_or(Rect{{0.0f, 0.0f}, screenSize_});
}

const Sprite* UiModule::loadSprite(const std::string& name, const std::string& relativePath, glm::vec4 border) {
    return sprites_.loadPng(name, contentDir_ / relativePath, border);
}

std::vector<Canvas*> UiModule::canvases() const {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : Canvas::enabledCanvases()) {
        if (canvas->isRoot()) roots.push_back(canvas);
    }
    // The sort must be stable to keep canvases of equal order as enabled: orders 0, 5, 0 become
    // first 0, second 0, then 5.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void UiModule::rebuildAll() {
    const int growths = sprites_.growths();
    const std::uint64_t glyphGeneration = fonts_.atlas().generation();
    for (Canvas* canvas : canvases()) canvas->rebuild();
    // A picture or glyph drawn for the first time may have grown (or emptied) its atlas under
    // what was laid out before it; once more with the final texture coordinates.
    if (sprites_.growths() != growths || fonts_.atlas().generation() != glyphGeneration) {
        for (Canvas* canvas : canvases()) canvas->rebuild();
    }
}

std::vector<RaycastHit> UiModule::raycastAll(glm::vec2 screenPixels) const {
    std::vector<RaycastHit> hits;
    const std::vector<Canvas*> ordered = canvases();
    // Later canvases are drawn over earlier ones, so walking backwards puts the topmost hits
    // first.
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        const std::vector<RaycastHit> own = (*it)->raycastAll(screenPixels);
        hits.insert(hits.end(), own.begin(), own.end());
    }
    return hits;
}

} // namespace engine::ui
