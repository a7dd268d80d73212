#pragma once

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

namespace engine {
class Object;
}
namespace engine::ui {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
} // namespace engine::ui

// The ways game code starts tweens. Each starts at once on the tween manager (when one
// runs) and is bound to the object or component it changes, so it dies with it.
namespace engine::tween {

// Hands a tween to the running manager.
TweenPtr play(const TweenPtr& tween);

// Any value through a getter and a setter (a material's colour, a counter shown as text).
template <typename T>
TweenPtr to(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration) {
    return play(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), std::move(end), duration));
}

// An empty sequence, running.
SequencePtr sequence();

// Transforms. Rotations tween Euler angles (degrees) without wrapping, so a relative
// 1080-degree spin really turns three times.
TweenPtr move(Object& object, glm::vec3 end, float duration);
TweenPtr moveLocal(Object& object, glm::vec3 end, float duration);
TweenPtr rotate(Object& object, glm::vec3 eulerEnd, float duration);
TweenPtr rotateLocal(Object& object, glm::vec3 eulerEnd, float duration);
TweenPtr scale(Object& object, glm::vec3 end, float duration);
TweenPtr scale(Object& object, float end, float duration);
TweenPtr scaleX(Object& object, float end, float duration);
TweenPtr scaleY(Object& object, float end, float duration);
TweenPtr scaleZ(Object& object, float end, float duration);
TweenPtr shakeScale(Object& object, float duration, float strength, int vibrato = 10);

// Interface.
TweenPtr anchorPos(ui::RectTransform& rect, glm::vec2 end, float duration);
TweenPtr anchorPosX(ui::RectTransform& rect, float end, float duration);
TweenPtr anchorPosY(ui::RectTransform& rect, float end, float duration);
TweenPtr color(ui::Graphic& graphic, glm::vec4 end, float duration);
TweenPtr fade(ui::Graphic& graphic, float alpha, float duration);
TweenPtr fill(ui::Image& image, float end, float duration);
TweenPtr fade(ui::CanvasGroup& group, float alpha, float duration);

// A colour reached through a setter (materials), bound to `owner`.
TweenPtr color(const Lifetime& owner, std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter, glm::vec4 end,
               float duration);
// A whole number counting to `end`, bound to `owner`.
TweenPtr count(const Lifetime& owner, std::function<int()> getter, std::function<void(const int&)> setter, int end, float duration);

} // namespace engine::tween
