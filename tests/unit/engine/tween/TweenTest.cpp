/*
 * Runs tweens and sequences frame by frame through an engine and compares the animated values with
 * hand-worked ones. The factory calls are not handed the fixture's manager, yet it drives their
 * tweens, and its running count shows whether finished or killed ones have been dropped. Getters
 * and setters mostly capture locals by reference, so a tween must be over, or no further frame may
 * run, once its local is gone. Most tweens are set to a linear ease so that progress equals
 * elapsed time divided by duration.
 */
#include "engine/core/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace engine::tween;
using ::testing::ElementsAre;

class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    // Declared after the engine it is built on, and therefore destroyed before it.
    TweenManager tweens{engine};
    Object* object = engine.world().create("Fish");

    void run(float seconds, double dt = 0.02) {
        // Rounded, because a quotient just below a whole number would lose a frame if truncated;
        // 0.6 s at 0.02 s gives 30 frames.
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) engine.runFrame(dt);
    }
};

TEST_F(TweenTest, FloatTweenFollowsItsEaseAndCompletesOnce) {
    auto* image = object->addComponent<ui::Image>();
    image->fillAmount = 0;
    int completed = 0;
    int updates = 0;
    fill(*image, 1, 1.0f)->setEase(Ease::Linear)->onUpdate([&] { ++updates; })->onComplete([&] { ++completed; });
    run(0.5f);
    EXPECT_NEAR(image->fillAmount, 0.5f, 1e-4f);
    run(0.6f);
    EXPECT_FLOAT_EQ(image->fillAmount, 1.0f);
    EXPECT_EQ(completed, 1);
    // 55 frames have run, but the tween is finished after 50, and the frame that completes it
    // counts as an update too.
    EXPECT_EQ(updates, 50);
    EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    auto* rect = object->addComponent<ui::RectTransform>();
    anchorPosY(*rect, 100, 1.0f);
    run(0.5f);
    // Half way, OutQuad is at 1 - 0.5^2 = 0.75, so 75 of 100; a linear default would give 50.
    EXPECT_NEAR(rect->anchoredPosition.y, 75.0f, 1e-3f);
    EXPECT_EQ(rect->anchoredPosition.x, 0.0f);
}

TEST_F(TweenTest, DelayRelativeAndTheStartValueReadWhenItStarts) {
    object->transform().setLocalPosition({1, 0, 0});
    moveLocal(*object, {0, 10, 0}, 1.0f)->setRelative()->setDelay(0.5f)->setEase(Ease::Linear);
    run(0.4f);
    object->transform().setLocalPosition({2, 0, 0}); // moved before the tween starts
    run(0.6f);
    // The start is read when the delay ends, so x stays at the 2 set meanwhile; read at creation
    // it would be 1. One second has passed, 0.5 s of it delay, so y is half way to 10.
    EXPECT_NEAR(object->transform().localPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(object->transform().localPosition().y, 5.0f, 1e-3f);
    run(1.0f);
    EXPECT_NEAR(object->transform().localPosition().y, 10.0f, 1e-5f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        float atOneAndAHalf;
        float atEnd;
    };
    // After 1.5 s the second loop is half done. Restart is at 5 again, Yoyo is at 5 on its way
    // back from 10, and Incremental has 10 from the first loop plus 5. Yoyo's third loop runs
    // forward, so it ends at 10.
    for (const Case c : {Case{LoopType::Restart, 5, 10}, Case{LoopType::Yoyo, 5, 10}, Case{LoopType::Incremental, 15, 30}}) {
        float value = 0;
        to<float>([&] { return value; }, [&](const float& v) { value = v; }, 10, 1.0f)->setEase(Ease::Linear)->setLoops(3, c.type)->setTarget(*object);
        run(1.5f);
        EXPECT_NEAR(value, c.atOneAndAHalf, 1e-3f) << static_cast<int>(c.type);
        // Completes the three loops of one second, so the tween is over before the value it refers
        // to goes out of scope.
        run(1.5f);
        EXPECT_NEAR(value, c.atEnd, 1e-3f) << static_cast<int>(c.type);
    }
    float value = 0;
    to<float>([&] { return value; }, [&](const float& v) { value = v; }, 10, 1.0f)->setEase(Ease::Linear)->setLoops(-1, LoopType::Yoyo);
    run(1.24f);
    // 0.24 s into the way back: 10 - 2.4 = 7.6.
    EXPECT_NEAR(value, 7.6f, 1e-3f);
    run(10.0f);
    // Only the endless tween is left; the three finite ones above have been dropped.
    EXPECT_EQ(tweens.runningCount(), 1u);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameClockIsStopped) {
    float scaled = 0;
    float unscaled = 0;
    to<float>([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1, 1.0f)->setEase(Ease::Linear);
    to<float>([&] { return unscaled; }, [&](const float& v) { unscaled = v; }, 1, 1.0f)->setEase(Ease::Linear)->setUnscaledTime();
    engine.clock().setTimeScale(0);
    run(0.5f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
}

TEST_F(TweenTest, ARelative1080DegreeSpinTurnsThroughEveryQuadrantThreeTimes) {
    // As an orientation 1080 degrees equals 0, so blending between start and end rotations would
    // not move at all. The angle itself has to be tweened: 360 degrees a second, 7.2 a frame.
    rotateLocal(*object, {0, 0, 1080}, 3.0f)->setRelative()->setEase(Ease::Linear);
    std::vector<int> quadrants;
    for (int i = 0; i < 150; ++i) {
        engine.runFrame(0.02);
        const glm::vec3 x = object->transform().localRotation() * glm::vec3(1, 0, 0);
        // Quadrant of the turned x axis, numbered counter-clockwise from 0. Only changes are
        // recorded, so the many frames spent in one quadrant give one entry.
        const int q = x.y >= 0 ? (x.x >= 0 ? 0 : 1) : (x.x < 0 ? 2 : 3);
        if (quadrants.empty() || quadrants.back() != q) quadrants.push_back(q);
    }
    // Counter-clockwise through 0, 1, 2, 3 three times over, ending where it began.
    EXPECT_THAT(quadrants, ElementsAre(0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0));
    EXPECT_NEAR(object->transform().localEulerAngles().z, 0.0f, 0.01f);
}

TEST_F(TweenTest, ALoopingRelativeTurnKeepsSpinning) {
    rotateLocal(*object, {0, 360, 0}, 1.0f)->setRelative()->setEase(Ease::Linear)->setLoops(-1);
    std::set<int> headings;
    for (int i = 0; i < 200; ++i) {
        engine.runFrame(0.02);
        // Sorts the heading into eight sectors of 45 degrees, 0 to 7. A step of 7.2 degrees cannot
        // jump over a sector.
        headings.insert(static_cast<int>(object->transform().localEulerAngles().y) / 45);
    }
    EXPECT_EQ(headings.size(), 8u);
}

TEST_F(TweenTest, ScaleShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
    object->transform().setLocalScale({2, 2, 2});
    shakeScale(*object, 1.0f, 0.2f);
    float largest = 0;
    for (int i = 0; i < 50; ++i) {
        engine.runFrame(0.02);
        largest = std::max(largest, glm::length(object->transform().localScale() - glm::vec3(2)));
    }
    // The lower bound makes sure it shook at all; a shake that does nothing would pass the other
    // two checks.
    EXPECT_GT(largest, 0.02f);
    EXPECT_LE(largest, 0.2f + 1e-5f);
    // Compared exactly, so the last frame has to restore the start scale without any remainder.
    EXPECT_EQ(object->transform().localScale(), glm::vec3(2));
}

TEST_F(TweenTest, ColourIntegerAndGroupTweens) {
    auto* group = object->addComponent<ui::CanvasGroup>();
    group->alpha = 0;
    fade(*group, 1, 1.0f)->setEase(Ease::Linear);
    // A material's colour is reached through its setter.
    glm::vec4 material{1, 1, 1, 1};
    color(*object, [&] { return material; }, [&](const glm::vec4& c) { material = c; }, {0.525f, 0.871f, 1.0f, 1.0f}, 1.0f)->setEase(Ease::Linear);
    int gold = 100;
    std::vector<int> shown;
    count(*object, [&] { return gold; }, [&](const int& g) { gold = g; shown.push_back(g); }, 103, 1.0f)->setEase(Ease::Linear);
    run(1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_NEAR(material.r, 0.525f, 1e-5f);
    EXPECT_EQ(gold, 103);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // Three units over 50 frames is 0.06 a frame, so no whole number may be skipped on the way,
    // and the start value is shown too.
    EXPECT_EQ(std::set<int>(shown.begin(), shown.end()), (std::set<int>{100, 101, 102, 103}));
}

TEST_F(TweenTest, KillStopsOrJumpsToTheEnd) {
    float a = 0;
    float b = 0;
    int completions = 0;
    TweenPtr stopped = to<float>([&] { return a; }, [&](const float& v) { a = v; }, 10, 1.0f)->setEase(Ease::Linear)->onComplete([&] { ++completions; });
    TweenPtr finished = to<float>([&] { return b; }, [&](const float& v) { b = v; }, 10, 1.0f)->setEase(Ease::Linear)->onComplete([&] { ++completions; });
    run(0.3f);
    // A plain kill freezes the value where it is, 3 after 0.3 s, and does not call onComplete.
    // With true, the value jumps to its end and the callback runs, hence one completion in all.
    stopped->kill();
    finished->kill(true);
    EXPECT_NEAR(a, 3.0f, 1e-3f);
    EXPECT_EQ(b, 10.0f);
    EXPECT_EQ(completions, 1);
    run(1.0f);
    EXPECT_NEAR(a, 3.0f, 1e-3f);
    // Killing an endless tween with completion ends its current loop.
    float c = 0;
    TweenPtr endless = to<float>([&] { return c; }, [&](const float& v) { c = v; }, 10, 1.0f)->setLoops(-1);
    run(0.3f);
    endless->kill(true);
    EXPECT_EQ(c, 10.0f);
    EXPECT_FALSE(endless->isAlive());
}

TEST_F(TweenTest, ATweenDiesWithItsTarget) {
    auto* image = object->addComponent<ui::Image>();
    image->fillAmount = 0;
    TweenPtr t = fill(*image, 1, 1.0f);
    Object* other = engine.world().create("Other");
    auto* otherImage = other->addComponent<ui::Image>();
    TweenPtr survivor = fill(*otherImage, 0, 1.0f);
    run(0.2f);
    engine.world().destroy(object);
    run(0.2f); // the setter would write into freed memory here if the tween lived on
    EXPECT_FALSE(t->isAlive());
    EXPECT_TRUE(survivor->isAlive());
    EXPECT_EQ(tweens.runningCount(), 1u);
    // kill() with a target returns how many tweens it ended.
    EXPECT_EQ(tweens.kill(*otherImage), 1);
    EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(TweenTest, SequenceTimesAppendJoinInsertIntervalsAndCallbacks) {
    float a = 0;
    float b = 0;
    float c = 0;
    std::vector<std::string> log;
    const auto value = [](float& v) {
        return std::make_pair(std::function<float()>([&v] { return v; }), std::function<void(const float&)>([&v](const float& x) { v = x; }));
    };
    // Both tweens on b write to the same variable, so where they overlap the result depends on
    // which one the sequence applies last.
    const auto lin = [&](float& v, float end, float d) {
        auto [get, set] = value(v);
        return to<float>(get, set, end, d)->setEase(Ease::Linear);
    };
    SequencePtr s = sequence();
    s->append(lin(a, 1, 1.0f))                     // 0 .. 1
        ->join(lin(b, 1, 0.5f))                    // 0 .. 0.5
        ->appendCallback([&] { log.push_back("after A at " + std::to_string(engine.clock().time()).substr(0, 4)); })
        ->appendInterval(0.5f)                     // 1 .. 1.5
        ->append(lin(c, 1, 1.0f))                  // 1.5 .. 2.5
        ->insert(0.25f, lin(b, 2, 0.25f))          // 0.25 .. 0.5, overriding b's join
        ->insertCallback(2.0f, [&] { log.push_back("mid C"); });
    s->onComplete([&] { log.push_back("done"); });
    // 1 + 0.5 + 1. The joined and inserted parts lie inside that span and do not lengthen it.
    EXPECT_FLOAT_EQ(s->length(), 2.5f);
    run(0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_NEAR(b, 2.0f, 1e-4f);
    run(1.0f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_NEAR(c, 0.0f, 1e-4f);
    // The callback sits where A ends, since the shorter joined part does not move the append
    // position. The first four characters of the printed time are "1.00".
    EXPECT_THAT(log, ElementsAre("after A at 1.00"));
    run(0.5f);
    EXPECT_NEAR(c, 0.5f, 1e-4f);
    EXPECT_THAT(log, ElementsAre("after A at 1.00", "mid C"));
    // Goes to 2.6 s, past the end at 2.5, so completion comes after both callbacks.
    run(0.6f);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_THAT(log, ElementsAre("after A at 1.00", "mid C", "done"));
    EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(TweenTest, AnEndlessSequenceRestartsEveryPartFromItsStart) {
    auto* rect = object->addComponent<ui::RectTransform>();
    rect->anchoredPosition = {0, 10};
    int pauses = 0;
    SequencePtr s = sequence();
    s->append(anchorPosY(*rect, 60, 0.5f)->setEase(Ease::Linear))->appendInterval(0.5f)->appendCallback([&] { ++pauses; })->setLoops(-1);
    run(0.24f);
    // 10 + 50 * 0.24 / 0.5 = 34.
    EXPECT_NEAR(rect->anchoredPosition.y, 34.0f, 1e-3f);
    run(1.0f); // into the second loop
    // One loop lasts 1 s, so this is the same point in the second one. Had the start been read
    // again from the current position, the tween would run from 60 to 60.
    EXPECT_NEAR(rect->anchoredPosition.y, 34.0f, 1e-3f);
    run(2.0f);
    // 3.24 s have passed, so the callback at the end of each loop has run three times.
    EXPECT_EQ(pauses, 3);
    s->kill();
    EXPECT_EQ(tweens.runningCount(), 0u);
}

} // namespace
