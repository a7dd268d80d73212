#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

class Object;

// Position, rotation and scale of an object relative to its parent. Y is up, Z forward;
// Euler angles are in degrees and applied Z first, then X, then Y.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Object& object() const { return owner_; }
    Transform* parent() const;

    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        invalidate();
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        invalidate();
    }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        invalidate();
    }

    glm::vec3 position() const;
    void setPosition(const glm::vec3& worldPosition);
    glm::quat rotation() const;
    void setRotation(const glm::quat& worldRotation);
    glm::vec3 lossyScale() const;

    // Read back in [0, 360).
    glm::vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(const glm::vec3& degrees) { setRotation(fromEuler(degrees)); }
    glm::vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalEulerAngles(const glm::vec3& degrees) {
        localRotation_ = fromEuler(degrees);
        invalidate();
    }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localMatrix() const { return compose(localPosition_, localRotation_, localScale_); }
    // Scale, then rotation, then translation, as one matrix.
    static glm::mat4 compose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);
    glm::mat4 localToWorld() const;
    // Kept with the world pose, so moves under a still parent invert it once.
    glm::mat4 worldToLocal() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }

    void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }
    // Turns about the object's own axes by Euler degrees.
    void rotate(const glm::vec3& degrees) {
        localRotation_ = glm::normalize(localRotation_ * fromEuler(degrees));
        invalidate();
    }
    void lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    static glm::quat fromEuler(const glm::vec3& degrees);
    static glm::vec3 toEuler(const glm::quat& rotation);
    // A rotation that turns +Z to `direction`, keeping `up` as near to +Y as it can.
    static glm::quat lookRotation(const glm::vec3& direction, const glm::vec3& up = glm::vec3(0, 1, 0));

    // The world pose is worked out once and kept until this transform or one above it
    // changes: the object calls this when it moves under another parent.
    void invalidate();
    // Rises when the kept world pose goes out of date. Read while the pose is up to date (just
    // after rotation() or lossyScale(), which bring it up to date), an unchanged count later
    // means nothing here or above has moved, turned or scaled since.
    std::uint64_t changes() const { return changes_; }

private:
    // Fills the kept world pose from the parent's, by the same products as ever.
    void refresh() const;

    Object& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    // Dirty here means dirty in every transform below as well (see invalidate).
    mutable bool dirty_ = true;
    std::uint64_t changes_ = 0;
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 inverse_{1.0f};
    mutable bool inverseKept_ = false;
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
};

} // namespace engine
