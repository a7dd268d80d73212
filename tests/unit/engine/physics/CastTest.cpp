#include "PhysicsFixture.h"

#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/core/Random.h"

#include <btBulletCollisionCommon.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

using namespace engine;

// Along +X from the origin: a wall on layer 0 at x=5, a fish on layer 8 at x=10, a rock on
// layer 9 at x=15; each a unit box.
class CastTest : public PhysicsFixture {
protected:
    void SetUp() override {
        box("Wall", {5, 0, 0}, glm::vec3(1.0f), 0);
        box("Fish", {10, 0, 0}, glm::vec3(1.0f), 8);
        box("Rock", {15, 0, 0}, glm::vec3(1.0f), 9);
    }
};

struct CastCase {
    const char* label;
    glm::vec3 direction;
    float maxDistance;
    LayerMask mask;
    const char* expected; // nullptr: a miss
    float distance;       // of the ray; a sphere of radius 0.25 stops 0.25 sooner
};

class CastCases : public CastTest, public ::testing::WithParamInterface<CastCase> {};

TEST_P(CastCases, RayAndSphereFindTheNearestColliderInTheMask) {
    const CastCase& c = GetParam();
    const auto ray = physics.raycast({0, 0, 0}, c.direction, c.maxDistance, c.mask);
    const auto ball = physics.sphereCast({0, 0, 0}, 0.25f, c.direction, c.maxDistance, c.mask);
    if (!c.expected) {
        EXPECT_FALSE(ray.has_value());
        EXPECT_FALSE(ball.has_value());
        return;
    }
    ASSERT_TRUE(ray.has_value());
    EXPECT_EQ(ray->object->name(), c.expected);
    EXPECT_EQ(ray->collider->object().name(), c.expected);
    EXPECT_NEAR(ray->distance, c.distance, 1e-3f);
    EXPECT_NEAR(ray->point.x, c.distance, 1e-3f);
    EXPECT_NEAR(ray->normal.x, -1.0f, 1e-3f);
    ASSERT_TRUE(ball.has_value());
    EXPECT_EQ(ball->object->name(), c.expected);
    EXPECT_NEAR(ball->distance, c.distance - 0.25f, 0.02f);
    EXPECT_NEAR(ball->point.x, c.distance, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, CastCases,
    ::testing::Values(CastCase{"nearest of several", {1, 0, 0}, PhysicsWorld::kUnlimited, PhysicsLayers::kAll, "Wall", 4.5f},
                      CastCase{"layer 8 only", {1, 0, 0}, PhysicsWorld::kUnlimited, 256, "Fish", 9.5f},
                      CastCase{"layers 8 and 9 skip the wall", {1, 0, 0}, 100.0f, (1u << 8) | (1u << 9), "Fish", 9.5f},
                      CastCase{"layer 9 only", {1, 0, 0}, 100.0f, 1u << 9, "Rock", 14.5f},
                      CastCase{"too short", {1, 0, 0}, 4.0f, PhysicsLayers::kAll, nullptr, 0.0f},
                      CastCase{"wrong way", {-1, 0, 0}, 100.0f, PhysicsLayers::kAll, nullptr, 0.0f},
                      CastCase{"empty mask", {1, 0, 0}, 100.0f, 0, nullptr, 0.0f},
                      CastCase{"unnamed layer only", {1, 0, 0}, 100.0f, 1u << 20, nullptr, 0.0f}),
    [](const auto& info) {
        std::string name = info.param.label;
        for (char& ch : name) if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(CastTest, AllHitsComeNearestFirst) {
    for (const auto& hits : {physics.raycastAll({0, 0, 0}, {1, 0, 0}), physics.sphereCastAll({0, 0, 0}, 0.25f, {1, 0, 0})}) {
        ASSERT_EQ(hits.size(), 3u);
        EXPECT_EQ(hits[0].object->name(), "Wall");
        EXPECT_EQ(hits[1].object->name(), "Fish");
        EXPECT_EQ(hits[2].object->name(), "Rock");
        EXPECT_LT(hits[0].distance, hits[1].distance);
        EXPECT_LT(hits[1].distance, hits[2].distance);
    }
}

TEST_F(CastTest, DefaultMaskLeavesOutTheIgnoreRaycastLayer) {
    engine.world().find("Wall")->setLayer(PhysicsLayers::kIgnoreRaycast);
    const auto hit = physics.raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), "Fish");
}

TEST_F(CastTest, TriggersAreSeenUnlessIgnored) {
    auto* zone = box("Zone", {2, 0, 0}, glm::vec3(1.0f));
    zone->setTrigger(true);
    EXPECT_EQ(physics.raycast({0, 0, 0}, {1, 0, 0})->object->name(), "Zone");
    EXPECT_EQ(physics.raycast({0, 0, 0}, {1, 0, 0}, 100.0f, PhysicsLayers::kAll, TriggerQuery::Ignore)->object->name(),
              "Wall");
}

TEST_F(CastTest, CollidersFollowTheirObjectsAndActivation) {
    Object* wall = engine.world().find("Wall");
    wall->transform().setPosition({3, 0, 0});
    steps(1);
    EXPECT_NEAR(physics.raycast({0, 0, 0}, {1, 0, 0})->distance, 2.5f, 1e-3f);

    wall->setActive(false);
    EXPECT_EQ(physics.raycast({0, 0, 0}, {1, 0, 0})->object->name(), "Fish");
    wall->setActive(true);
    EXPECT_EQ(physics.raycast({0, 0, 0}, {1, 0, 0})->object->name(), "Wall");

    engine.world().destroy(wall);
    steps(1);
    EXPECT_EQ(physics.raycast({0, 0, 0}, {1, 0, 0})->object->name(), "Fish");
}

// A still collider is not read again until something that places it changes: a move,
// turn or scale of any object above it, or its own centre.
TEST_F(CastTest, CollidersFollowEveryChangeAboveThem) {
    Object* boat = place("Boat", {0, 0, 30});
    Object* deck = place("Deck", {0, 0, 30});
    deck->setParent(boat);
    auto* hull = deck->addComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(2.0f));
    const auto distance = [&] {
        const auto hit = physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, PhysicsLayers::bit(0));
        return hit && hit->object == deck ? hit->distance : -1.0f;
    };
    EXPECT_NEAR(distance(), 29.0f, 1e-3f);
    steps(2); // still: the same, step after step
    EXPECT_NEAR(distance(), 29.0f, 1e-3f);
    boat->transform().setPosition({0, 0, 20});
    steps(1);
    EXPECT_NEAR(distance(), 19.0f, 1e-3f);
    boat->transform().setLocalScale(glm::vec3(2.0f));
    steps(1);
    EXPECT_NEAR(distance(), 18.0f, 1e-3f);
    hull->center = {0, 0, -1}; // twice the box's own depth nearer, at the boat's scale
    steps(1);
    EXPECT_NEAR(distance(), 16.0f, 1e-3f);
    Object* quay = place("Quay", {0, 0, 0});
    boat->setParent(quay);
    quay->transform().setPosition({0, 0, 4});
    steps(1);
    EXPECT_NEAR(distance(), 20.0f, 1e-3f);
    quay->transform().rotate({0, 180, 0}); // the boat swings round behind the ray's start
    steps(1);
    EXPECT_LT(distance(), 0.0f);
}

TEST_F(CastTest, BoxCentreAndSizeAndObjectScaleShapeTheCollider) {
    auto* offset = box("Offset", {0, 0, 0}, glm::vec3(2.0f), 3);
    offset->center = {0, 3, 0};
    EXPECT_NEAR(physics.raycast({0, 10, 0}, {0, -1, 0}, 100.0f, 1u << 3)->distance, 6.0f, 1e-3f);
    offset->object().transform().setLocalScale(glm::vec3(2.0f));
    steps(1);
    // The centre and the size both double: the top is at 6 + 2.
    EXPECT_NEAR(physics.raycast({0, 10, 0}, {0, -1, 0}, 100.0f, 1u << 3)->distance, 2.0f, 1e-3f);
}

TEST_F(CastTest, SphereRadiusIsReadableAndRebuiltAtRunTime) {
    auto* ball = sphere("Ball", {0, 0, 20}, 1.0f, 4);
    EXPECT_FLOAT_EQ(ball->radius, 1.0f);
    EXPECT_NEAR(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, 1u << 4)->distance, 19.0f, 1e-3f);
    ball->radius = 3.0f;
    ball->rebuild();
    EXPECT_NEAR(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, 1u << 4)->distance, 17.0f, 1e-3f);
    ball->object().transform().setLocalScale({1.0f, 2.0f, 1.0f});
    EXPECT_FLOAT_EQ(ball->worldRadius(), 6.0f);
}

// A hull keeps only the points that can be farthest out along some direction: each support
// query, which every contact and cast of the shape is made of, must come out bit for bit as
// from the whole cloud, ties of a mirrored cloud and a -0 beside a 0 included.
TEST_F(CastTest, AConvexHullAnswersAsItsWholePointCloudWould) {
    std::vector<glm::vec3> cloud;
    Random random(7);
    for (int i = 0; i < 150; ++i) {
        const glm::vec3 d = glm::normalize(glm::vec3(random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f)));
        const glm::vec3 surface = d * glm::vec3(0.4f, 0.5f, 1.5f);
        cloud.push_back(surface);
        cloud.push_back({-surface.x, surface.y, surface.z}); // the mirrored side ties with it
        for (int k = 0; k < 4; ++k) cloud.push_back(surface * random.range(0.0f, 0.9f)); // well inside
        if (i % 3 == 0) cloud.push_back(surface); // a seam's repeat
    }
    cloud.push_back({0.0f, 0.0f, 1.5f});
    cloud.push_back({-0.0f, 0.0f, 1.5f});
    auto* fish = place("Fish hull", {0, 0, 40})->addComponent<ConvexHullCollider>(cloud);
    const auto& kept = static_cast<const btConvexHullShape&>(fish->bulletShape());
    btConvexHullShape whole;
    for (const glm::vec3& p : cloud) whole.addPoint(btVector3(p.x, p.y, p.z), false);
    whole.setMargin(0.0f);
    EXPECT_LT(kept.getNumPoints(), static_cast<int>(cloud.size()) / 2);

    std::vector<btVector3> directions = {{0, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0},
                                         {0, 1, 1}, {0, -1, 1}, {1, 1, 1}, {-1, -1, 1}};
    for (int i = 0; i < 2000; ++i) {
        const float x = i % 4 == 0 ? 0.0f : random.range(-1.0f, 1.0f); // a quarter in the mirror plane
        directions.emplace_back(x, random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f));
    }
    const auto bits = [](const btVector3& v) {
        return std::array<std::uint32_t, 3>{std::bit_cast<std::uint32_t>(v.x()), std::bit_cast<std::uint32_t>(v.y()),
                                            std::bit_cast<std::uint32_t>(v.z())};
    };
    for (const btVector3& d : directions) {
        ASSERT_EQ(bits(kept.localGetSupportingVertex(d)), bits(whole.localGetSupportingVertex(d)))
            << d.x() << " " << d.y() << " " << d.z();
    }
}

TEST_F(CastTest, ConvexHullAndHeightfieldAreHit) {
    Object* pyramid = place("Pyramid", {0, 0, -10}, 5);
    pyramid->addComponent<ConvexHullCollider>(
        std::vector<glm::vec3>{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 2, 0}});
    EXPECT_NEAR(physics.raycast({0, 10, -10}, {0, -1, 0}, 100.0f, 1u << 5)->distance, 8.0f, 1e-2f);

    Object* ground = place("Ground", {100, 0, 100}, 6);
    auto* field = ground->addComponent<HeightfieldCollider>();
    field->columns = 3;
    field->rows = 3;
    field->cellSize = 2.0f;
    field->heights = {0, 0, 0, 0, 4, 0, 0, 0, 0};
    field->rebuild();
    // The peak sits at local (2, 2); halfway to the next sample the surface is at 2.
    EXPECT_NEAR(physics.raycast({102, 10, 102}, {0, -1, 0}, 100.0f, 1u << 6)->point.y, 4.0f, 1e-3f);
    EXPECT_NEAR(physics.raycast({103, 10, 102}, {0, -1, 0}, 100.0f, 1u << 6)->point.y, 2.0f, 1e-3f);
    EXPECT_NEAR(field->heightAt(3, 2), 2.0f, 1e-5f);

    // Heights that do not fill the grid leave it flat, the fields as they were.
    field->heights.pop_back();
    field->rebuild();
    EXPECT_NEAR(physics.raycast({101, 10, 101}, {0, -1, 0}, 100.0f, 1u << 6)->point.y, 0.0f, 1e-3f);
    EXPECT_EQ(field->columns, 3);
}

TEST_F(CastTest, OverlapQueriesListTheCollidersTouched) {
    const auto near = physics.overlapSphere({5, 0, 1}, 0.6f);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0]->object().name(), "Wall");
    EXPECT_TRUE(physics.overlapSphere({5, 0, 2}, 0.6f).empty());
    EXPECT_EQ(physics.overlapBox({10, 0, 0}, {6, 1, 1}, glm::quat(1, 0, 0, 0)).size(), 3u);
    EXPECT_EQ(physics.overlapBox({10, 0, 0}, {6, 1, 1}, glm::quat(1, 0, 0, 0), 256).size(), 1u);
}

TEST_F(CastTest, LayerNamesMakeMasks) {
    PhysicsLayers& layers = physics.layers();
    layers.setName(8, "Fish");
    layers.setName(9, "Rock");
    EXPECT_EQ(layers.layerOf("Fish"), 8);
    EXPECT_EQ(layers.layerOf("Nothing"), -1);
    EXPECT_EQ(layers.mask({"Fish"}), 256u);
    EXPECT_EQ(layers.mask({"Fish", "Rock", "Nothing"}), 768u);
    EXPECT_EQ(layers.name(0), "Default");
    layers.setName(40, "Bad");
    EXPECT_EQ(layers.name(40), "");
}

} // namespace

namespace {

using namespace engine;

// A ball of radius 0.25 rolled along +X from x = -5 at a unit box on the origin: square on a
// face, onto an edge, onto a corner, and just past both.
struct GrazeCase {
    const char* label;
    float y;
    float z;
    float distance; // < 0: a miss
};

class GrazeCases : public PhysicsFixture, public ::testing::WithParamInterface<GrazeCase> {};

TEST_P(GrazeCases, SphereCastsMeetFacesEdgesAndCorners) {
    box("Box", {0, 0, 0}, glm::vec3(1.0f));
    const GrazeCase& c = GetParam();
    const glm::vec3 from(-5, c.y, c.z);
    const auto hit = physics.sphereCast(from, 0.25f, {1, 0, 0}, 20.0f);
    const auto all = physics.sphereCastAll(from, 0.25f, {1, 0, 0}, 20.0f);
    if (c.distance < 0) {
        EXPECT_FALSE(hit.has_value());
        EXPECT_TRUE(all.empty());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, c.distance, 2e-3f);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_NEAR(all[0].distance, c.distance, 2e-3f);
    // The normal points back out of the box towards the ball's centre at contact.
    const glm::vec3 centre = from + glm::vec3(hit->distance, 0, 0);
    EXPECT_GT(glm::dot(hit->normal, glm::normalize(centre - hit->point)), 0.99f);
}

INSTANTIATE_TEST_SUITE_P(
    Box, GrazeCases,
    ::testing::Values(GrazeCase{"face", 0.0f, 0.0f, 4.25f},
                      GrazeCase{"edge", 0.6f, 0.0f, 5.0f - 0.5f - std::sqrt(0.0625f - 0.01f)},
                      GrazeCase{"corner", 0.6f, 0.6f, 5.0f - 0.5f - std::sqrt(0.0625f - 0.02f)},
                      GrazeCase{"past_the_edge", 0.8f, 0.0f, -1.0f},
                      GrazeCase{"past_the_corner", 0.7f, 0.7f, -1.0f}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
