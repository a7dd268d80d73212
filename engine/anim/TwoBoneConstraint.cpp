/*
 * Poses a three-joint chain directly with the law of cosines, without iterating. The solver bends
 * both joints until the root-to-tip distance fits the target, swings the root to aim the tip,
 * twists the chain towards the hint and last blends by weight. Later steps read the transforms
 * that earlier ones changed, so their order matters. The constraint's solve() passes its handles
 * to this solver and then turns the tip; it expects valid() to hold.
 */
#include "engine/anim/TwoBoneConstraint.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTiny = 1e-6f;

float angleBetween(const glm::vec3& a, const glm::vec3& b) {
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (la < kTiny || lb < kTiny) return 0.0f;
    // Rounding can push the cosine just past 1 or -1, where acos would return NaN.
    return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f));
}

// Any unit vector at right angles to v.
glm::vec3 perpendicular(const glm::vec3& v) {
    // Expects a unit v. The Y axis takes over when v lies close to X, since a cross product of
    // near-parallel vectors has almost no length to normalise.
    const glm::vec3 other = std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(v, other));
}

glm::vec3 safeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
    const float l = glm::length(v);
    return l > kTiny ? v / l : fallback;
}

} // namespace

void solveTwoBone(Transform& root, Transform& middle, Transform& tip, const glm::vec3& target, const glm::vec3* hint,
                  float weight) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    if (weight <= 0.0f) return;
    const glm::vec3 a = root.position();
    const glm::vec3 b = middle.position();
    const glm::vec3 c = tip.position();
    const float upper = glm::length(b - a);
    const float lower = glm::length(c - b);
    if (upper < kTiny || lower < kTiny) return;
    const glm::quat rootBefore = root.rotation();
    const glm::quat middleBefore = middle.rotation();

    // Reach as far as the bones allow, no nearer than folded.
    const float reach = std::clamp(glm::length(target - a), std::abs(upper - lower) + kTiny, upper + lower - kTiny);

    // The bend plane: from the current bend, else from the hint, else any.
    const glm::vec3 ac = c - a;
    // A straight chain has no bend plane, so this cross product vanishes and the fallbacks take
    // over.
    glm::vec3 bendAxis = glm::cross(ac, b - a);
    if (glm::length(bendAxis) < kTiny && hint) bendAxis = glm::cross(ac, *hint - a);
    bendAxis = safeNormalize(bendAxis, perpendicular(safeNormalize(ac, glm::vec3(0, 0, 1))));

    // Angles at the root (between tip line and upper bone) and at the middle joint, now and wanted.
    const float rootAngleNow = angleBetween(ac, b - a);
    const float middleAngleNow = angleBetween(a - b, c - b);
    // Law of cosines. With upper 3, lower 4 and reach 5 the root cosine is -18 / -30 = 0.6, about
    // 53 degrees, and the middle angle comes out at 90 degrees.
    const float rootAngleWanted =
        std::acos(std::clamp((lower * lower - upper * upper - reach * reach) / (-2.0f * upper * reach), -1.0f, 1.0f));
    const float middleAngleWanted =
        std::acos(std::clamp((reach * reach - upper * upper - lower * lower) / (-2.0f * upper * lower), -1.0f, 1.0f));

    const glm::quat bendMiddle = glm::angleAxis(middleAngleWanted - middleAngleNow, bendAxis);
    const glm::quat bendRoot = glm::angleAxis(rootAngleWanted - rootAngleNow, bendAxis);
    // The middle is set first so that the root's turn then carries it along. In the other order,
    // setting it from middleBefore would drop the root's share.
    middle.setRotation(bendMiddle * middleBefore);
    root.setRotation(bendRoot * rootBefore);

    // Swing the bent chain so that its tip line points at the target.
    const glm::vec3 tipLine = tip.position() - a;
    const glm::vec3 toTarget = target - a;
    const glm::vec3 swingAxis = glm::cross(tipLine, toTarget);
    const float swingAngle = angleBetween(tipLine, toTarget);
    if (swingAngle > kTiny) {
        // A tip pointing exactly away from the target gives no cross product, and any
        // perpendicular axis serves for the half turn.
        const glm::vec3 axis = safeNormalize(swingAxis, perpendicular(safeNormalize(tipLine, glm::vec3(0, 0, 1))));
        root.setRotation(glm::angleAxis(swingAngle, axis) * root.rotation());
    }

    // Turn the chain about the target line so that the middle joint bends towards the hint.
    if (hint && glm::length(toTarget) > kTiny) {
        const glm::vec3 line = glm::normalize(toTarget);
        const glm::vec3 elbow = middle.position() - a;
        const glm::vec3 wanted = *hint - a;
        // Removing the part along the line leaves only the sideways direction. If either remainder
        // is tiny, the chain is straight or the hint lies on the line, and no twist can be
        // defined.
        const glm::vec3 elbowFlat = elbow - glm::dot(elbow, line) * line;
        const glm::vec3 wantedFlat = wanted - glm::dot(wanted, line) * line;
        if (glm::length(elbowFlat) > kTiny && glm::length(wantedFlat) > kTiny) {
            const float twist = angleBetween(elbowFlat, wantedFlat);
            // angleBetween() has no sign, so the cross product's direction along the line decides
            // which way to turn.
            const float sign = glm::dot(glm::cross(elbowFlat, wantedFlat), line) < 0.0f ? -1.0f : 1.0f;
            root.setRotation(glm::angleAxis(twist * sign, line) * root.rotation());
        }
    }

    // Both solved rotations are read before either is changed, and the root is written first
    // because it moves the middle. The blend is by joint rotation, so at half weight the tip need
    // not be halfway to the target.
    if (weight < 1.0f) {
        const glm::quat rootSolved = root.rotation();
        const glm::quat middleSolved = middle.rotation();
        root.setRotation(glm::slerp(rootBefore, rootSolved, weight));
        middle.setRotation(glm::slerp(middleBefore, middleSolved, weight));
    }
}

bool TwoBoneConstraint::valid() const {
    Object* r = root.get();
    Object* m = middle.get();
    Object* t = tip.get();
    return r && m && t && target && m->isChildOf(r) && t->isChildOf(m);
}

void TwoBoneConstraint::solve(float layerWeight) const {
    // Each factor is clamped by itself, so a layer weight of 2 cannot lift a weight of 0.5 above
    // 0.5.
    const float w = std::clamp(weight, 0.0f, 1.0f) * std::clamp(layerWeight, 0.0f, 1.0f);
    if (w <= 0.0f) return;
    Transform& t = target->transform();
    glm::vec3 hintPosition(0.0f);
    if (hint) hintPosition = hint->transform().position();
    solveTwoBone(root->transform(), middle->transform(), tip->transform(), t.position(), hint ? &hintPosition : nullptr, w);
    // Runs after the chain solve, which turns the tip along with its parents. A rotation weight of
    // 0.5 with w at 0.5 takes the tip a quarter of the way.
    if (targetRotationWeight > 0.0f) {
        Transform& end = tip->transform();
        end.setRotation(glm::slerp(end.rotation(), t.rotation(), std::clamp(targetRotationWeight, 0.0f, 1.0f) * w));
    }
}

} // namespace engine
