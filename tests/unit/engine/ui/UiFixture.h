#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

#include <gtest/gtest.h>

#include <string>

namespace uitest {

// An engine with the interface module on a 1920x1080 screen (one pixel per canvas unit)
// and one screen-space canvas to build under.
class UiTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::ui::UiModule ui{engine, DEEPLINE_CONTENT_DIR};
    engine::Object* canvasObject = nullptr;
    engine::ui::Canvas* canvas = nullptr;

    UiTest() {
        canvasObject = engine.world().create("Canvas");
        canvas = canvasObject->addComponent<engine::ui::Canvas>();
    }

    // A child element with point anchors at the parent's centre.
    engine::ui::RectTransform* element(const std::string& name, engine::Object* parent, glm::vec2 position, glm::vec2 size) {
        engine::Object* o = engine.world().create(name, parent ? parent : canvasObject);
        auto* rect = o->addComponent<engine::ui::RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return rect;
    }
    engine::ui::Image* image(const std::string& name, engine::Object* parent, glm::vec2 position, glm::vec2 size) {
        return element(name, parent, position, size)->object().addComponent<engine::ui::Image>();
    }
    // Screen pixels of a canvas point: at 1920x1080 they are the same.
    static glm::vec2 at(float x, float y) { return {x, y}; }
};

} // namespace uitest
