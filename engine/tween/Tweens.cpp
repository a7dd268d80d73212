/*
 * Builds tweens for common properties and starts them on the current manager. Apart from
 * shakeScale, the property helpers hand a getter and a setter to bound, which goes through to and
 * play before it attaches the owner as target. The getter runs when the tween begins, not when the
 * helper is called, so the start value is whatever the property holds by then. Settings chained
 * onto the result still count, because play only lists the tween and the manager steps it in a
 * later update.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {

namespace {

// The helpers' lambdas hold raw pointers, so the target matters: once the owner's token has
// expired, goTo returns before it calls the getter or the setter.
template <typename T>
TweenPtr bound(const Lifetime& owner, std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration) {
    return to<T>(std::move(getter), std::move(setter), std::move(end), duration)->setTarget(owner);
}

// Re-reads the whole scale at each step and changes one component, so scaleX and scaleY can run
// together on an object without undoing each other.
TweenPtr scaleAxis(Object& object, int axis, float end, float duration) {
    Transform* t = &object.transform();
    return bound<float>(
        object, [t, axis] { return t->localScale()[axis]; },
        [t, axis](const float& v) {
            glm::vec3 s = t->localScale();
            s[axis] = v;
            t->setLocalScale(s);
        },
        end, duration);
}

TweenPtr anchorAxis(ui::RectTransform& rect, int axis, float end, float duration) {
    ui::RectTransform* r = &rect;
    return bound<float>(
        rect, [r, axis] { return r->anchoredPosition[axis]; }, [r, axis](const float& v) { r->anchoredPosition[axis] = v; }, end, duration);
}

} // namespace

// With no manager the tween is still returned, so chaining works, but nothing here moves it on;
// the caller would have to use advance or goTo.
TweenPtr play(const TweenPtr& tween) {
    if (TweenManager* manager = TweenManager::current()) manager->play(tween);
    return tween;
}

// Sets no target, unlike the property helpers, so the sequence is tied to no object's lifetime
// unless the caller adds setTarget.
SequencePtr sequence() {
    auto s = std::make_shared<Sequence>();
    play(s);
    return s;
}

TweenPtr move(Object& object, glm::vec3 end, float duration) {
    Transform* t = &object.transform();
    return bound<glm::vec3>(object, [t] { return t->position(); }, [t](const glm::vec3& p) { t->setPosition(p); }, end, duration);
}

TweenPtr moveLocal(Object& object, glm::vec3 end, float duration) {
    Transform* t = &object.transform();
    return bound<glm::vec3>(object, [t] { return t->localPosition(); }, [t](const glm::vec3& p) { t->setLocalPosition(p); }, end, duration);
}

// Each angle is interpolated as a plain number, with no shortest way round: a start read as 350
// degrees and an end of 10 turn back through 340.
TweenPtr rotate(Object& object, glm::vec3 eulerEnd, float duration) {
    Transform* t = &object.transform();
    return bound<glm::vec3>(object, [t] { return t->eulerAngles(); }, [t](const glm::vec3& e) { t->setEulerAngles(e); }, eulerEnd, duration);
}

TweenPtr rotateLocal(Object& object, glm::vec3 eulerEnd, float duration) {
    Transform* t = &object.transform();
    return bound<glm::vec3>(
        object, [t] { return t->localEulerAngles(); }, [t](const glm::vec3& e) { t->setLocalEulerAngles(e); }, eulerEnd, duration);
}

TweenPtr scale(Object& object, glm::vec3 end, float duration) {
    Transform* t = &object.transform();
    return bound<glm::vec3>(object, [t] { return t->localScale(); }, [t](const glm::vec3& s) { t->setLocalScale(s); }, end, duration);
}

TweenPtr scale(Object& object, float end, float duration) { return scale(object, glm::vec3(end), duration); }
TweenPtr scaleX(Object& object, float end, float duration) { return scaleAxis(object, 0, end, duration); }
TweenPtr scaleY(Object& object, float end, float duration) { return scaleAxis(object, 1, end, duration); }
TweenPtr scaleZ(Object& object, float end, float duration) { return scaleAxis(object, 2, end, duration); }

// The random offsets are drawn here, at the call, but the scale they are added to is read when the
// tween begins. The object must belong to a world, which leads to the engine's random source.
TweenPtr shakeScale(Object& object, float duration, float strength, int vibrato) {
    Transform* t = &object.transform();
    Random& random = object.world().engine().random();
    auto shake = std::make_shared<ShakeTween>([t] { return t->localScale(); }, [t](const glm::vec3& s) { t->setLocalScale(s); }, duration,
                                              strength, vibrato, random);
    return play(shake)->setTarget(object);
}

TweenPtr anchorPos(ui::RectTransform& rect, glm::vec2 end, float duration) {
    ui::RectTransform* r = &rect;
    return bound<glm::vec2>(rect, [r] { return r->anchoredPosition; }, [r](const glm::vec2& p) { r->anchoredPosition = p; }, end, duration);
}

TweenPtr anchorPosX(ui::RectTransform& rect, float end, float duration) { return anchorAxis(rect, 0, end, duration); }
TweenPtr anchorPosY(ui::RectTransform& rect, float end, float duration) { return anchorAxis(rect, 1, end, duration); }

// Sets all four channels, alpha included, so beside a running fade on the same graphic the one
// stepped later decides the alpha.
TweenPtr color(ui::Graphic& graphic, glm::vec4 end, float duration) {
    ui::Graphic* g = &graphic;
    return bound<glm::vec4>(graphic, [g] { return g->color; }, [g](const glm::vec4& c) { g->color = c; }, end, duration);
}

TweenPtr fade(ui::Graphic& graphic, float alpha, float duration) {
    ui::Graphic* g = &graphic;
    return bound<float>(graphic, [g] { return g->color.a; }, [g](const float& a) { g->color.a = a; }, alpha, duration);
}

TweenPtr fill(ui::Image& image, float end, float duration) {
    ui::Image* i = &image;
    return bound<float>(image, [i] { return i->fillAmount; }, [i](const float& f) { i->fillAmount = f; }, end, duration);
}

TweenPtr fade(ui::CanvasGroup& group, float alpha, float duration) {
    ui::CanvasGroup* g = &group;
    return bound<float>(group, [g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, alpha, duration);
}

TweenPtr color(const Lifetime& owner, std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter, glm::vec4 end,
               float duration) {
    return bound<glm::vec4>(owner, std::move(getter), std::move(setter), end, duration);
}

// Values are rounded to the nearest integer: from 0 to 10, an eased progress of 0.26 gives 2.6 and
// the setter gets 3. The setter is called at each step, even when the number has not changed.
TweenPtr count(const Lifetime& owner, std::function<int()> getter, std::function<void(const int&)> setter, int end, float duration) {
    return bound<int>(owner, std::move(getter), std::move(setter), end, duration);
}

} // namespace engine::tween
