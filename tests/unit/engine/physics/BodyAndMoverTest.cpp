/*
 * Checks rigid bodies and the character mover in a running engine, against values that follow from
 * short hand calculations. Body tests change forces, gravity or poses and mostly step the
 * simulation at 0.02 seconds a frame before reading the result. Mover tests call move() directly
 * and read the flags, the new position and the recorded hits without stepping. The heightfield
 * walk at the end builds its own ground and mover on the plain fixture.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CharacterMover.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/RigidBody.h"

#include <vector>

namespace {

using namespace engine;

class BodyTest : public PhysicsFixture {
protected:
    RigidBody* body(const glm::vec3& position, float mass) {
        auto* ball = sphere("Ball", position, 0.5f);
        auto* rb = ball->object().addComponent<RigidBody>();
        rb->setMass(mass);
        return rb;
    }
};

TEST_F(BodyTest, GravityOffKeepsABodyStillAndOnLetsItFall) {
    RigidBody* rb = body({0, 0, 0}, 1.0f);
    rb->setUseGravity(false);
    steps(50);
    EXPECT_NEAR(glm::length(rb->object().transform().position()), 0.0f, 1e-5f);
    rb->setUseGravity(true);
    steps(50); // one second
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.05f);
    EXPECT_LT(rb->object().transform().position().y, -4.0f);
}

TEST_F(BodyTest, WorldGravityVectorMovesBodies) {
    RigidBody* rb = body({0, 0, 0}, 1.0f);
    // Set after the body exists, so the new vector has to reach bodies already in the world. In
    // one second x gains 2 while y stays at zero.
    physics.setGravity({2, 0, 0});
    steps(50);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 0.02f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-4f);
}

struct ForceCase {
    ForceMode mode;
    glm::vec3 push;
    glm::vec3 velocityAfterOneStep; // mass 2, gravity off
};

class ForceCases : public BodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceCases, GiveTheExpectedVelocity) {
    RigidBody* rb = body({0, 0, 0}, 2.0f);
    rb->setUseGravity(false);
    rb->addForce(GetParam().push, GetParam().mode);
    steps(1);
    const glm::vec3 v = rb->velocity();
    const glm::vec3 want = GetParam().velocityAfterOneStep;
    EXPECT_NEAR(v.x, want.x, 1e-4f);
    EXPECT_NEAR(v.y, want.y, 1e-4f);
    EXPECT_NEAR(v.z, want.z, 1e-4f);
}

// Mass divides Impulse (4 / 2 = 2) and Force but not VelocityChange or Acceleration. The step
// length scales only the continuous modes, so Acceleration gives 50 * 0.02 = 1.
INSTANTIATE_TEST_SUITE_P(Modes, ForceCases,
                         ::testing::Values(ForceCase{ForceMode::Impulse, {4, 0, 0}, {2, 0, 0}},
                                           ForceCase{ForceMode::VelocityChange, {0, 3, 0}, {0, 3, 0}},
                                           ForceCase{ForceMode::Force, {0, 0, 100}, {0, 0, 1}},     // 100/2 * 0.02
                                           ForceCase{ForceMode::Acceleration, {50, 0, 0}, {1, 0, 0}}));

TEST_F(BodyTest, VelocityDragForceAtAPointAndKinematic) {
    RigidBody* rb = body({0, 0, 0}, 1.0f);
    rb->setUseGravity(false);
    rb->setVelocity({1, 0, 0});
    steps(50);
    EXPECT_NEAR(rb->object().transform().position().x, 1.0f, 1e-3f);

    rb->drag = 1.0f;
    steps(1);
    // One step of drag divides the speed by 1 + 1 * 0.02, giving 0.98039. The tolerance is tight
    // enough to tell this from multiplying by 1 - 0.02 = 0.98.
    EXPECT_NEAR(rb->velocity().x, 1.0f / 1.02f, 1e-4f);
    rb->drag = 0.0f;

    // Off the centre, the same impulse also spins the body.
    rb->setVelocity({0, 0, 0});
    // The arm of 0.5 on X crossed with the impulse on Z gives a turning impulse of -0.5 about Y.
    // No step follows: both velocities must change at once.
    rb->addForceAtPosition({0, 0, 1}, rb->object().transform().position() + glm::vec3(0.5f, 0, 0), ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-4f);
    EXPECT_GT(glm::length(rb->angularVelocity()), 0.1f);

    rb->setKinematic(true);
    EXPECT_EQ(glm::length(rb->velocity()), 0.0f);
    rb->object().transform().setPosition({7, 7, 7});
    steps(5);
    EXPECT_NEAR(rb->object().transform().position().x, 7.0f, 1e-5f);
    // The ball's top is at 7 + 0.5, so a ray from 20 travels 12.5: the collider has followed the
    // kinematic body's transform.
    EXPECT_NEAR(physics.raycast({7, 20, 7}, {0, -1, 0})->distance, 12.5f, 1e-3f);
}

TEST_F(BodyTest, TeleportingADynamicBodyMovesItThere) {
    RigidBody* rb = body({0, 0, 0}, 1.0f);
    rb->setUseGravity(false);
    steps(2);
    // The simulation has already stepped with the body at the origin, so the next steps would
    // bring it back there if the new position were not taken over.
    rb->object().transform().setPosition({0, 30, 0});
    steps(2);
    EXPECT_NEAR(rb->object().transform().position().y, 30.0f, 1e-4f);
}

class MoverTest : public PhysicsFixture {
protected:
    void SetUp() override {
        box("Floor", {0, -0.5f, 0}, {40, 1, 40});    // top at y = 0
        box("Wall", {3, 2, 0}, {1, 4, 40});          // face at x = 2.5
        diver = place("Diver", {0, 1.5f, 0});         // capsule bottom at 0.5
        mover = diver->addComponent<CharacterMover>(); // radius 0.5, height 2
        mover->onHit = [this](const MoverHit& hit) { hits.push_back(hit); };
    }
    Object* diver = nullptr;
    CharacterMover* mover = nullptr;
    std::vector<MoverHit> hits;
};

TEST_F(MoverTest, StopsAtAWall) {
    const auto flags = mover->move({5, 0, 0});
    EXPECT_EQ(flags, CollidedSides);
    // The capsule's axis stops one radius short of the face, 2.5 - 0.5 = 2, less the skin.
    EXPECT_NEAR(diver->transform().position().x, 2.0f - mover->skinWidth, 0.02f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0].collider->object(), engine.world().find("Wall"));
    EXPECT_NEAR(hits[0].moveDirection.x, 1.0f, 1e-5f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-3f);
    EXPECT_FALSE(mover->isGrounded());
}

TEST_F(MoverTest, SlidesAlongAWall) {
    mover->move({4, 0, 4});
    const glm::vec3 p = diver->transform().position();
    EXPECT_NEAR(p.x, 2.0f - mover->skinWidth, 0.02f);
    EXPECT_GT(p.z, 3.9f);
    EXPECT_NEAR(p.y, 1.5f, 1e-3f);
}

TEST_F(MoverTest, LandsOnTheFloorAndReportsGrounded) {
    EXPECT_FALSE(mover->isGrounded());
    const auto flags = mover->move({0, -3, 0});
    EXPECT_EQ(flags, CollidedBelow);
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_NEAR(diver->transform().position().y, 1.0f + mover->skinWidth, 0.02f);
    // Walking under gravity into the wall: grounded and touching the side.
    const auto walking = mover->move({3, -0.1f, 0});
    EXPECT_EQ(walking, CollidedBelow | CollidedSides);
    mover->move({0, 2, 0});
    EXPECT_FALSE(mover->isGrounded());
}

TEST_F(MoverTest, BumpsItsHeadOnACeiling) {
    box("Ceiling", {0, 4, 0}, {4, 1, 4}); // bottom at 3.5
    // The capsule's top starts at 2.5 and would reach 5.5. The centre stops half a height below
    // the ceiling, 3.5 - 1 = 2.5, less the skin.
    EXPECT_EQ(mover->move({0, 3, 0}), CollidedAbove);
    EXPECT_NEAR(diver->transform().position().y, 2.5f - mover->skinWidth, 0.02f);
}

TEST_F(MoverTest, SwitchedOffItPassesThroughAndCastsMissIt) {
    EXPECT_EQ(physics.raycast({0, 1.5f, -5}, {0, 0, 1})->object, diver);
    mover->setColliderEnabled(false);
    // This ray meets neither floor nor wall, so value_or supplies a default hit where
    // dereferencing the empty result would be undefined.
    EXPECT_NE(physics.raycast({0, 1.5f, -5}, {0, 0, 1}).value_or(RaycastHit{}).object, diver);
    EXPECT_EQ(mover->move({5, 0, 0}), CollidedNone);
    EXPECT_NEAR(diver->transform().position().x, 5.0f, 1e-5f);
    EXPECT_TRUE(hits.empty());
    mover->setColliderEnabled(true);
    EXPECT_EQ(physics.raycast({5, 1.5f, -5}, {0, 0, 1})->object, diver);
}

TEST_F(MoverTest, StepsOutOfAColliderItWasPutInside) {
    box("Rock", {0, 1, 5}, {2, 2, 2}); // top at y = 2
    diver->transform().setPosition({0, 2.5f, 5}); // capsule bottom 0.5 deep in the rock
    // Resting on the rock puts the centre at 2 + 1 = 3, so one call has to lift it about 0.5
    // although the request points down.
    mover->move({0, -0.1f, 0});
    EXPECT_GT(diver->transform().position().y, 2.99f);
    EXPECT_LT(diver->transform().position().y, 3.1f);
    EXPECT_TRUE(mover->isGrounded());
}

TEST_F(MoverTest, IgnoresLayersOutsideItsMask) {
    engine.world().find("Wall")->setLayer(8);
    mover->collisionMask = PhysicsLayers::kAll & ~PhysicsLayers::bit(8);
    mover->move({5, 0, 0});
    EXPECT_NEAR(diver->transform().position().x, 5.0f, 1e-4f);
}

} // namespace

namespace {

using namespace engine;

// A ridge across the floor: a heightfield, flat, rising to 2 and back over 8 units of X, flat.
TEST_F(PhysicsFixture, AMoverWalksOverAHeightfieldWithoutSinkingIn) {
    // Samples lie 2 apart from local X 0, so the peak, sample 3, is at world X 6 - 4 = 2. The
    // diver's Z of -9 is 1 in local terms, midway between the two rows.
    Object* ground = place("Ground", {-4, 0, -10});
    auto* field = ground->addComponent<HeightfieldCollider>();
    field->columns = 8;
    field->rows = 2;
    field->cellSize = 2.0f;
    field->heights = {0, 0, 1, 2, 1, 0, 0, 0, 0, 0, 1, 2, 1, 0, 0, 0};
    field->rebuild();
    Object* diver = place("Diver", {-2, 3, -9});
    auto* mover = diver->addComponent<CharacterMover>();
    mover->slopeLimit = 60.0f;
    for (int i = 0; i < 200; ++i) {
        // The downward part keeps the mover on the ground past the ridge. 200 moves of 0.04 ask
        // for 8 units of X, from -2 towards 6.
        mover->move({0.04f, -0.2f, 0});
        const glm::vec3 p = diver->transform().position();
        const float surface = field->heightAt(p.x + 4.0f, 1.0f);
        ASSERT_GT(p.y - 1.0f, surface - 0.05f) << "step " << i << " at x " << p.x; // the capsule's bottom
    }
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_GT(diver->transform().position().x, 3.0f); // over the top (at x = 2) and down the far side
}

} // namespace
