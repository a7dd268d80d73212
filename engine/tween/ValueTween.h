#pragma once

#include "engine/tween/Tween.h"

#include <cmath>
#include <functional>
#include <utility>

namespace engine::tween {

template <typename T>
T interpolate(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

// Whole numbers count up and down through the nearest integers.
template <>
inline int interpolate<int>(const int& from, const int& to, float t) {
    return static_cast<int>(std::lround(static_cast<double>(from) + (static_cast<double>(to) - from) * t));
}

// Tweens any value reached through a getter and a setter: a field, a transform's angles, a
// material's colour.
template <typename T>
class ValueTween : public Tween {
public:
    ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(end)) {}

protected:
    void begin() override {
        start_ = getter_();
        to_ = relative() ? start_ + end_ : end_;
    }
    void apply(float eased, int loop) override {
        if (loopType() == LoopType::Incremental) {
            const T step = to_ - start_;
            T from = start_;
            for (int i = 0; i < loop; ++i) from = from + step;
            setter_(interpolate(from, from + step, eased));
            return;
        }
        setter_(interpolate(start_, to_, eased));
    }

private:
    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T end_;
    T start_{};
    T to_{};
};

} // namespace engine::tween
