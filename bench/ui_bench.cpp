/*
 * Times the interface's layout and batching, and the tween manager, with no renderer created. Each
 * benchmark builds its own engine and does its set-up before the timed loop. Two of them share a
 * grid of 100 cards: one calls the canvas's rebuild directly, while the other rewrites the price
 * texts and runs whole engine frames, so its figure includes the rest of a frame's work too. The
 * third steps the tween manager alone, outside the engine's frame.
 */
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Hands back the rect rather than the object; callers go through object() to add the graphic or
// layout that belongs on the same element.
engine::ui::RectTransform* element(engine::World& world, engine::Object* parent, const std::string& name, glm::vec2 size) {
    auto* rect = world.create(name, parent)->addComponent<engine::ui::RectTransform>();
    rect->sizeDelta = size;
    return rect;
}

// A shop-like screen of 300 elements: 100 item cards in a grid, each a sliced panel with a
// price text and an icon, inside a panel with a vertical layout of rows.
engine::ui::Canvas* buildScreen(engine::World& world) {
    engine::Object* root = world.create("Canvas");
    auto* canvas = root->addComponent<engine::ui::Canvas>();
    auto* grid = element(world, root, "Grid", {1800, 1000})->object().addComponent<engine::ui::GridLayoutGroup>();
    grid->cellSize = {160, 90};
    grid->spacing = {12, 12};
    for (int i = 0; i < 100; ++i) {
        auto* card = element(world, &grid->object(), "Card " + std::to_string(i), {160, 90})->object().addComponent<engine::ui::Image>();
        card->sprite = "panel";
        card->type = engine::ui::ImageType::Sliced;
        card->object().addComponent<engine::ui::Button>()->targetGraphic = card;
        auto* icon = element(world, &card->object(), "Icon", {48, 48})->object().addComponent<engine::ui::Image>();
        icon->sprite = "circle";
        icon->object().getComponent<engine::ui::RectTransform>()->anchoredPosition = {-45, 0};
        auto* price = element(world, &card->object(), "Price", {90, 40})->object().addComponent<engine::ui::Text>();
        price->object().getComponent<engine::ui::RectTransform>()->anchoredPosition = {30, 0};
        // Prices run from 100 to 2575, so the texts are three or four digits long.
        price->text = std::to_string(100 + i * 25);
        price->fontSize = 28;
    }
    return canvas;
}

// Target: at most 1 ms a frame.
void BM_LayoutAndBatch300Elements(benchmark::State& state) {
    // Declared first so that it is destroyed last: the UI module holds on to this engine.
    engine::Engine engine;
    engine::ui::UiModule ui(engine, DEEPLINE_CONTENT_DIR);
    engine::ui::Canvas* canvas = buildScreen(engine.world());
    // One untimed frame, so that first-frame work stays out of the measurement.
    engine.runFrame(0.02);
    for (auto _ : state) {
        canvas->rebuild();
        benchmark::DoNotOptimize(canvas->drawList().indices.data());
    }
    state.counters["batches"] = static_cast<double>(canvas->drawList().batches.size());
    state.counters["triangles"] = static_cast<double>(canvas->drawList().indices.size() / 3);
}
BENCHMARK(BM_LayoutAndBatch300Elements)->Unit(benchmark::kMicrosecond);

// The same screen while every price counts up through a tween and so is laid out again.
void BM_LayoutAndBatch300ElementsWithChangingTexts(benchmark::State& state) {
    engine::Engine engine;
    engine::ui::UiModule ui(engine, DEEPLINE_CONTENT_DIR);
    engine::tween::TweenManager tweens(engine);
    buildScreen(engine.world());
    engine.runFrame(0.02);
    int frame = 0;
    for (auto _ : state) {
        // The counter moves once per text, not per frame: with 100 prices, the first text found
        // gets 1, then 101, then 201. The strings therefore change every frame, and the modulo
        // keeps them to five digits.
        for (engine::ui::Text* text : engine.world().findComponents<engine::ui::Text>()) text->text = std::to_string(++frame % 100000);
        engine.runFrame(0.02);
    }
}
BENCHMARK(BM_LayoutAndBatch300ElementsWithChangingTexts)->Unit(benchmark::kMicrosecond);

// Target: 1000 running tweens well under 0.5 ms a frame.
void BM_Run1000Tweens(benchmark::State& state) {
    engine::Engine engine;
    engine::tween::TweenManager tweens(engine);
    engine::Object* object = engine.world().create("Target");
    // At 0.02 a step, a length of a million takes some 50 million updates, so no tween finishes
    // while the loop is being timed.
    for (int i = 0; i < 1000; ++i) engine::tween::scale(*object, 2.0f, 1e6f);
    for (auto _ : state) tweens.update(0.02f, 0.02f);
}
BENCHMARK(BM_Run1000Tweens)->Unit(benchmark::kMicrosecond);

} // namespace
