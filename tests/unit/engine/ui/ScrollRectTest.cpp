#include "UiFixture.h"

#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace {

using namespace engine::ui;
using uitest::UiTest;

// A 300x200 viewport (screen x 810..1110, y 440..640) over a 300x1000 list, resting at its top.
class ScrollTest : public UiTest {
protected:
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;

    ScrollTest() {
        Image* view = image("View", nullptr, {0, 0}, {300, 200});
        view->object().addComponent<RectMask>();
        content = element("Content", &view->object(), {0, 0}, {300, 1000});
        content->anchorMin = content->anchorMax = {0.5f, 1.0f};
        content->pivot = {0.5f, 1.0f};
        scroll = view->object().addComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        engine.runFrame(0.02);
    }

    void drag(float fromY, float toY, int steps = 5) {
        engine.input().touchDown(1, at(960, fromY));
        engine.runFrame(0.02);
        for (int i = 1; i <= steps; ++i) {
            engine.input().touchMove(1, at(960, fromY + (toY - fromY) * i / steps));
            engine.runFrame(0.02);
        }
        engine.input().touchUp(1, at(960, toY));
        engine.runFrame(0.02);
    }
};

TEST_F(ScrollTest, ClampedContentStopsAtEitherEnd) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    drag(450, 630); // pull up by 180
    EXPECT_NEAR(content->anchoredPosition.y, 180.0f, 0.5f);
    drag(450, 630);
    drag(450, 630);
    drag(450, 630);
    drag(450, 630);
    // 1000 tall in a 200 view: at most 800 down the list.
    EXPECT_NEAR(content->anchoredPosition.y, 800.0f, 0.01f);
    drag(630, 450);
    drag(630, 450);
    drag(630, 450);
    drag(630, 450);
    drag(630, 450);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.01f);
}

TEST_F(ScrollTest, ElasticEdgesGiveLessThanTheDragAndSpringBack) {
    scroll->inertia = false;
    engine.input().touchDown(1, at(960, 450));
    engine.runFrame(0.02);
    engine.input().touchMove(1, at(960, 350)); // pull the top 100 down past its rest
    engine.runFrame(0.02);
    const float stretched = content->anchoredPosition.y;
    EXPECT_LT(stretched, 0.0f);
    EXPECT_GT(stretched, -100.0f);
    engine.input().touchUp(1, at(960, 350));
    engine.runFrame(0.02);
    for (int i = 0; i < 50; ++i) engine.runFrame(0.02);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.01f);
    EXPECT_EQ(scroll->outOfBounds(), glm::vec2(0.0f));
}

TEST_F(ScrollTest, InertiaCarriesTheListOnAndSlowsDown) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    drag(450, 600);
    const float released = content->anchoredPosition.y;
    EXPECT_GT(scroll->velocity().y, 0.0f);
    engine.runFrame(0.02);
    const float speed = scroll->velocity().y;
    for (int i = 0; i < 10; ++i) engine.runFrame(0.02);
    EXPECT_GT(content->anchoredPosition.y, released);
    EXPECT_LT(scroll->velocity().y, speed);
    for (int i = 0; i < 500; ++i) engine.runFrame(0.02);
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    EXPECT_LE(content->anchoredPosition.y, 800.0f);
}

// Whatever shape straddles the viewport's top edge is cut at it: a plain row, a radial fill
// (a polygon), a turned icon. Only the inner part draws, and its texture coordinates are
// cut with it (a vertex on the edge samples the texture where the edge crosses it).
TEST_F(ScrollTest, TheMaskClipsEveryShapeToTheViewport) {
    enum class Shape { Row, RadialFill, Turned };
    for (const Shape shape : {Shape::Row, Shape::RadialFill, Shape::Turned}) {
        SCOPED_TRACE(static_cast<int>(shape));
        Image* item = image("Item", &content->object(), {0, 500}, {100, 100}); // centred on y 640
        if (shape == Shape::RadialFill) {
            item->type = ImageType::Filled;
            item->fillMethod = FillMethod::Radial360;
            item->fillAmount = 0.8f;
        }
        if (shape == Shape::Turned) item->object().transform().setLocalEulerAngles({0, 0, 30});
        canvas->rebuild();
        const DrawList& list = canvas->drawList();
        ASSERT_FALSE(list.indices.empty());
        float top = 0;
        const Sprite* white = ui.sprites().white();
        for (const UiVertex& v : list.vertices) {
            EXPECT_GE(v.position.y, 440.0f - 1e-3f);
            EXPECT_LE(v.position.y, 640.0f + 1e-3f);
            EXPECT_GE(v.uv.x, white->uvMin.x - 1e-6f);
            EXPECT_LE(v.uv.x, white->uvMax.x + 1e-6f);
            top = std::max(top, v.position.y);
        }
        EXPECT_NEAR(top, 640.0f, 1e-3f) << "the inner part is drawn up to the edge";
        engine.world().destroy(&item->object());
        engine.runFrame(0.02);
    }
}

} // namespace
