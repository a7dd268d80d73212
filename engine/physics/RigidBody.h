#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class Collider;

enum class ForceMode {
    Force,          // mass * distance / s², spread over the next step
    Acceleration,   // distance / s², spread over the next step, mass ignored
    Impulse,        // mass * distance / s, at once
    VelocityChange, // distance / s, at once, mass ignored
};

// Makes the collider on the same object a simulated body. Without a collider on its object
// it has nothing to move. Dynamic bodies write their pose back to the object after each step.
class RigidBody : public Component {
public:
    float mass() const { return mass_; }
    void setMass(float mass);
    // Linear and angular drag per second: velocity shrinks by 1 / (1 + drag * dt) each step.
    float drag = 0.0f;
    float angularDrag = 0.05f;

    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& radiansPerSecond);

    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    Collider* collider() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    void applyDrag(float dt);
    // Pushes mass, gravity and kinematic state to the collider's body.
    void refresh();

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
};

} // namespace engine
