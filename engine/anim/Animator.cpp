/*
 * Plays the states of a shared controller on one object, keeping its own parameter values, play
 * times and fade. At most two states run at once: the current one and, during a cross-fade, the
 * next one. Each tick picks a transition, advances the times and raises clip events, then writes
 * bones, fields and root movement from those new times, and last lets a finished fade's next state
 * become the current one. Parameters set from outside take effect when a later tick looks at the
 * transitions.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Armature.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Parameters of every type are stored as floats; bools and triggers count as on when the value is
// not zero.
bool isSet(float value) { return value != 0.0f; }
} // namespace

void Animator::onEnable() {
    entry_.join(*this);
}

// Off the system's list the animator gets no ticks, but its state, times and fade are kept, so it
// carries on from the same point when enabled again.
void Animator::onDisable() {
    entry_.leave();
}

// An armature assigned explicitly wins over one found on the animator's own object. The result may
// be null, and callers must check it.
Armature* Animator::rig() const {
    if (Armature* a = armature.get()) return a;
    return object().getComponent<Armature>();
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // values_ runs parallel to the controller's parameter list, so it has to be rebuilt with it.
    // Values set under the previous controller are lost, and so is a running fade.
    values_.clear();
    current_ = {};
    next_ = {};
    fade_ = 0.0f;
    if (!controller_) return;
    for (const auto& p : controller_->parameters()) values_.push_back(p.defaultValue);
    if (!controller_->states().empty()) enter(current_, controller_->defaultState(), 0.0f);
}

// ---- parameters ------------------------------------------------------------------------

int Animator::parameter(std::string_view name, bool quiet) const {
    // Gives -1 for an unknown name or when there is no controller. The warning comes once per name
    // on each animator, since game code may ask every frame.
    const int index = controller_ ? controller_->parameterIndex(name) : -1;
    if (index < 0 && !quiet && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        Log::warning("animator on \"" + object().name() + "\" has no parameter \"" + std::string(name) + "\"");
    }
    return index;
}

void Animator::setBool(std::string_view name, bool value) {
    if (const int i = parameter(name); i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::getBool(std::string_view name) const {
    const int i = parameter(name);
    return i >= 0 && isSet(values_[static_cast<std::size_t>(i)]);
}

// A trigger is a bool that the transition it fires switches off again. Set during a cross-fade, it
// stays on until the fade is over and transitions are looked at again.
void Animator::setTrigger(std::string_view name) { setBool(name, true); }
void Animator::resetTrigger(std::string_view name) { setBool(name, false); }

void Animator::setFloat(std::string_view name, float value) {
    if (const int i = parameter(name); i >= 0) values_[static_cast<std::size_t>(i)] = value;
}

float Animator::getFloat(std::string_view name) const {
    const int i = parameter(name);
    return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0.0f;
}

// Integers share the float storage, so whole numbers are exact up to 16,777,216; reading one back
// rounds to the nearest.
void Animator::setInteger(std::string_view name, int value) { setFloat(name, static_cast<float>(value)); }
int Animator::getInteger(std::string_view name) const { return static_cast<int>(std::lround(getFloat(name))); }

// ---- states ----------------------------------------------------------------------------

const AnimatorController::State* Animator::stateOf(const Playing& p) const {
    // Null stands for "nothing playing", as with a default Playing or no controller; the callers
    // treat it as a state without a clip.
    if (!controller_ || p.state < 0 || static_cast<std::size_t>(p.state) >= controller_->states().size()) return nullptr;
    return &controller_->states()[static_cast<std::size_t>(p.state)];
}

std::string_view Animator::currentStateName() const {
    const auto* s = stateOf(current_);
    return s ? std::string_view(s->name) : std::string_view{};
}

std::string_view Animator::nextStateName() const {
    const auto* s = stateOf(next_);
    return s ? std::string_view(s->name) : std::string_view{};
}

float Animator::normalizedTimeOf(const Playing& p) const {
    const auto* s = stateOf(p);
    // Without a clip of positive length there is nothing to divide by, so plain seconds are
    // returned. Otherwise the value is not wrapped: 3 seconds into a 2-second clip is 1.5, also
    // when it loops.
    if (!s || !s->clip || s->clip->length <= 0.0f) return p.time;
    return p.time / s->clip->length;
}

float Animator::normalizedTime() const { return normalizedTimeOf(current_); }

void Animator::enter(Playing& p, int state, float time) {
    p.state = state;
    p.time = time;
    // boneIndices matches the clip's bone curves entry by entry, which spares pose() a name lookup
    // every frame. It stays empty without a skeleton or clip, and pose() checks for that.
    p.boneIndices.clear();
    const Armature* a = rig();
    const auto* s = stateOf(p);
    if (!a || !a->skeleton() || !s || !s->clip) return;
    for (const auto& curves : s->clip->bones) p.boneIndices.push_back(a->skeleton()->indexOf(curves.bone));
}

void Animator::play(std::string_view state, float normalizedTime) {
    const int index = controller_ ? controller_->stateIndex(state) : -1;
    if (index < 0) {
        Log::warning("animator on \"" + object().name() + "\" has no state \"" + std::string(state) + "\"");
        return;
    }
    // A direct play also cancels a running fade. The time is a fraction of the clip: 0.5 in a
    // 4-second clip starts at 2 seconds. Events before that point are not raised.
    next_ = {};
    fade_ = 0.0f;
    const auto& clip = controller_->states()[static_cast<std::size_t>(index)].clip;
    enter(current_, index, clip ? normalizedTime * clip->length : 0.0f);
}

void Animator::crossFade(std::string_view state, float seconds) {
    const int index = controller_ ? controller_->stateIndex(state) : -1;
    if (index < 0) {
        Log::warning("animator on \"" + object().name() + "\" has no state \"" + std::string(state) + "\"");
        return;
    }
    startTransition(index, seconds);
}

void Animator::startTransition(int state, float seconds) {
    // Switching at once here also keeps fadeSeconds_ above zero, which tick() divides by.
    if (seconds <= 0.0f) {
        next_ = {};
        fade_ = 0.0f;
        enter(current_, state, 0.0f);
        return;
    }
    // Starting during another fade replaces the incoming state and begins again from zero; the
    // state being left remains the current one.
    enter(next_, state, 0.0f);
    fade_ = 0.0f;
    fadeSeconds_ = seconds;
}

bool Animator::conditionsHold(const AnimatorController::Transition& t) const {
    for (const auto& c : t.conditions) {
        const int i = parameter(c.parameter);
        // An unknown parameter fails the whole transition. evaluateTransitions() relies on this
        // when it later uses the indices unchecked.
        if (i < 0) return false;
        const float v = values_[static_cast<std::size_t>(i)];
        bool holds = false;
        switch (c.test) {
        case AnimatorController::Test::If: holds = isSet(v); break;
        case AnimatorController::Test::IfNot: holds = !isSet(v); break;
        case AnimatorController::Test::Greater: holds = v > c.threshold; break;
        case AnimatorController::Test::Less: holds = v < c.threshold; break;
        case AnimatorController::Test::Equals: holds = v == c.threshold; break;
        case AnimatorController::Test::NotEqual: holds = v != c.threshold; break;
        }
        if (!holds) return false;
    }
    // Reached with no conditions as well, which is how a transition with only an exit time fires.
    return true;
}

void Animator::evaluateTransitions() {
    if (!controller_ || isInTransition()) return; // a cross-fade runs to its end
    // The controller's order is the priority: the first transition that passes wins, and at most
    // one starts per tick.
    for (const auto& t : controller_->transitions()) {
        if (t.to < 0) continue;
        // An any-state transition is skipped while its target is already current; otherwise a
        // condition that stays true would restart that state again and again.
        const bool fromHere = t.from == AnimatorController::kAnyState ? t.to != current_.state : t.from == current_.state;
        if (!fromHere) continue;
        if (t.conditions.empty() && !t.hasExitTime) continue; // would fire every frame
        // Because the normalized time keeps growing over loops, an exit time of 0.75 stays passed
        // from then on, and one of 2.5 waits for the middle of the third loop.
        if (t.hasExitTime && normalizedTimeOf(current_) < t.exitTime) continue;
        if (!conditionsHold(t)) continue;
        // A trigger is spent by the transition it fires.
        for (const auto& c : t.conditions) {
            const int i = controller_->parameterIndex(c.parameter);
            if (controller_->parameters()[static_cast<std::size_t>(i)].type == ParameterType::Trigger) {
                values_[static_cast<std::size_t>(i)] = 0.0f;
            }
        }
        startTransition(t.to, t.duration);
        return;
    }
}

// ---- the frame -------------------------------------------------------------------------

Event<float>& Animator::event(std::string_view name) {
    for (auto& [n, e] : events_) {
        if (n == name) return *e;
    }
    // Each event has its own allocation, so references handed out earlier stay valid when the list
    // grows.
    events_.emplace_back(std::string(name), std::make_unique<Event<float>>());
    return *events_.back().second;
}

void Animator::advance(Playing& p, float dt, float weight) {
    const auto* s = stateOf(p);
    const float from = p.time;
    // With a negative speed the time runs backwards and no events are raised, since
    // eventsBetween() needs an end later than its start.
    p.time += dt * speed * (s ? s->speed : 1.0f);
    if (!s || !s->clip || events_.empty()) return;
    // Handlers may subscribe to new names (growing the list) or play other states.
    const std::shared_ptr<const AnimationClip> clip = s->clip;
    clip->eventsBetween(from, p.time, [&](const AnimationClip::Event& e) {
        // Walks by index because a handler asking for a new name can reallocate events_, which
        // would invalidate iterators.
        for (std::size_t i = 0; i < events_.size(); ++i) {
            if (events_[i].first == e.name) events_[i].second->raise(weight);
        }
    });
}

void Animator::tick(float dt) {
    if (!controller_ || current_.state < 0) return;
    // A handler may swap the controller mid-frame; this one stays alive until the frame ends.
    const std::shared_ptr<const AnimatorController> playing = controller_;
    // Bone indices belong to one skeleton. When the rig appears or changes, both states are
    // entered again at their present times, which only looks the bones up anew.
    if (Armature* a = rig(); a && a->skeleton().get() != resolvedFor_) {
        resolvedFor_ = a->skeleton().get();
        enter(current_, current_.state, current_.time);
        if (next_.state >= 0) enter(next_, next_.state, next_.time);
    }
    evaluateTransitions();
    // Taken after the transitions, which may have reset the times to 0, and before advancing, so
    // moveRoot() gets exactly the span played this tick.
    const float fromCurrent = current_.time;
    const float fromNext = next_.time;
    if (isInTransition()) {
        // With dt 0.02 and a fade of 0.25 seconds, each tick adds 0.08, so the fade ends on the
        // thirteenth, capped at 1.
        fade_ = std::min(1.0f, fade_ + dt / fadeSeconds_);
        advance(current_, dt, 1.0f - fade_);
        advance(next_, dt, fade_);
    } else {
        advance(current_, dt, 1.0f);
    }
    if (Armature* a = rig(); a && a->skeleton()) pose(*a);
    animateFields();
    moveRoot(dt, fromCurrent, fromNext);
    // Done last, so the final frame is still written with the full weight. The incoming state
    // keeps its time and bone indices and plays on without a restart.
    if (isInTransition() && fade_ >= 1.0f) {
        current_ = std::move(next_);
        next_ = {};
        fade_ = 0.0f;
    }
}

void Animator::pose(Armature& a) {
    const Skeleton& skeleton = *a.skeleton();
    poseBuffer_.resize(skeleton.size());
    touched_.assign(skeleton.size(), 0);
    auto apply = [&](const Playing& p, float weight) {
        const auto* s = stateOf(p);
        if (!s || !s->clip) return;
        const AnimationClip& clip = *s->clip;
        const float t = clip.localTime(p.time);
        for (std::size_t c = 0; c < clip.bones.size() && c < p.boneIndices.size(); ++c) {
            const int b = p.boneIndices[c];
            if (b < 0) continue;
            BonePose& out = poseBuffer_[static_cast<std::size_t>(b)];
            // The first state to touch a bone starts it from the rest pose, so parts without
            // curves take their rest values and nothing builds up from earlier frames. A bone that
            // only the incoming state moves blends from rest: rest 0, target 2 and fade 0.25 give
            // 0.5.
            if (!touched_[static_cast<std::size_t>(b)]) {
                out = skeleton.bones()[static_cast<std::size_t>(b)].rest;
                touched_[static_cast<std::size_t>(b)] = 1;
            }
            const auto& curves = clip.bones[c];
            if (!curves.position.empty()) out.position = glm::mix(out.position, curves.position.sample(t), weight);
            if (!curves.rotation.empty()) out.rotation = glm::slerp(out.rotation, curves.rotation.sample(t), weight);
            if (!curves.scale.empty()) out.scale = glm::mix(out.scale, curves.scale.sample(t), weight);
        }
    };
    // The state being left is the base; the one coming in blends over it.
    apply(current_, 1.0f);
    if (isInTransition()) apply(next_, fade_);
    for (std::size_t b = 0; b < poseBuffer_.size(); ++b) {
        // Bones that neither state animates keep whatever transform they have, so other code may
        // drive them.
        if (!touched_[b]) continue;
        Object* bone = a.bone(static_cast<int>(b));
        if (!bone) continue;
        Transform& t = bone->transform();
        t.setLocalPosition(poseBuffer_[b].position);
        t.setLocalRotation(poseBuffer_[b].rotation);
        t.setLocalScale(poseBuffer_[b].scale);
    }
}

void Animator::animateFields() {
    const auto* cur = stateOf(current_);
    const auto* nxt = isInTransition() ? stateOf(next_) : nullptr;
    auto valueOf = [](const AnimatorController::State* s, float time, const std::string& field, float& out) {
        if (!s || !s->clip) return false;
        for (const auto& f : s->clip->fields) {
            if (f.field == field && !f.curve.empty()) {
                out = f.curve.sample(s->clip->localTime(time));
                return true;
            }
        }
        return false;
    };
    auto drive = [&](const AnimatorController::State* s) {
        if (!s || !s->clip) return;
        for (const auto& f : s->clip->fields) {
            float a = 0.0f;
            float b = 0.0f;
            const bool inCurrent = valueOf(cur, current_.time, f.field, a);
            const bool inNext = valueOf(nxt, next_.time, f.field, b);
            if (s == nxt && inCurrent) continue; // already driven as part of the current state
            // Where two different states animate a field, the values blend: 10 and 20 at fade 0.3
            // give 13. A field animated by just one of them takes that value in full, without
            // fading.
            fields.set(f.field, inCurrent && inNext ? a + (b - a) * fade_ : inCurrent ? a : b);
        }
    };
    drive(cur);
    if (nxt && nxt != cur) drive(nxt);
}

void Animator::moveRoot(float dt, float fromCurrent, float fromNext) {
    glm::vec3 local(0.0f);
    auto motionOf = [](const AnimatorController::State* s, float from, float to) {
        return s && s->clip ? s->clip->rootMotionBetween(from, to) : glm::vec3(0.0f);
    };
    if (isInTransition()) {
        // Each state's own movement is weighted by the fade: steps of 2 and 4 at 0.25 make 2.5.
        local = motionOf(stateOf(current_), fromCurrent, current_.time) * (1.0f - fade_) +
                motionOf(stateOf(next_), fromNext, next_.time) * fade_;
    } else {
        local = motionOf(stateOf(current_), fromCurrent, current_.time);
    }
    // Turns the clip's movement, given in the character's own space, by the object's rotation. It
    // is stored even when root motion is not applied.
    deltaPosition_ = transform().rotation() * local;
    if (!applyRootMotion) return;
    // A handler takes the place of the default move, so it must move the object itself if it is to
    // move at all.
    if (onRootMotion) {
        onRootMotion(RootMotion{deltaPosition_, dt});
    } else {
        transform().translate(deltaPosition_);
    }
}

} // namespace engine
