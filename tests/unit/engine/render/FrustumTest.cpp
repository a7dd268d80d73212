#include "engine/render/Frustum.h"
#include "engine/render/Mesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::render::Frustum;

// A camera at the origin looking down -z, 90 degrees each way, near 1 and far 100: at depth d
// the view reaches d to each side.
Frustum SquareView() { return Frustum(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f)); }

TEST(FrustumTest, BoxesJustInsideAndJustOutsideEachPlane) {
    const Frustum frustum = SquareView();
    constexpr float e = 0.02f;
    struct Case {
        std::string plane;
        glm::vec3 inside; // a box's centre with its face just over the plane, on the inner side
        glm::vec3 outside;
        glm::vec3 half;
    };
    // At depth 10 the side planes are at +-10: flat boxes there, half a unit wide, touch them
    // from +-10.5. Near is at depth 1, far at 100.
    const glm::vec3 flat{0.5f, 0.5f, 0.0f};
    const glm::vec3 cube{0.5f};
    const Case cases[] = {
        {"left", {-10.5f + e, 0, -10}, {-10.5f - e, 0, -10}, flat},
        {"right", {10.5f - e, 0, -10}, {10.5f + e, 0, -10}, flat},
        {"bottom", {0, -10.5f + e, -10}, {0, -10.5f - e, -10}, flat},
        {"top", {0, 10.5f - e, -10}, {0, 10.5f + e, -10}, flat},
        {"near", {0, 0, -0.5f - e}, {0, 0, -0.5f + e}, cube},
        {"far", {0, 0, -100.5f + e}, {0, 0, -100.5f - e}, cube},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plane);
        EXPECT_TRUE(frustum.intersectsBox(c.inside - c.half, c.inside + c.half));
        EXPECT_FALSE(frustum.intersectsBox(c.outside - c.half, c.outside + c.half));
        // A sphere round the inside box is kept too.
        EXPECT_TRUE(frustum.intersectsSphere(c.inside, glm::length(c.half)));
    }
    EXPECT_TRUE(frustum.intersectsBox({-200, -200, -50}, {200, 200, -40})); // straddles every side plane
    EXPECT_FALSE(frustum.intersectsBox({-1, -1, 5}, {1, 1, 6}));           // behind the camera
}

TEST(FrustumTest, SpheresAgainstAMovedCamera) {
    const glm::mat4 view = glm::lookAt(glm::vec3(10, 0, 0), glm::vec3(10, 0, -1), glm::vec3(0, 1, 0));
    const Frustum frustum(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f) * view);
    EXPECT_TRUE(frustum.intersectsSphere({10, 0, -20}, 1));
    EXPECT_TRUE(frustum.intersectsSphere({-10.5f, 0, -20}, 1));  // just over the left plane at x = -10
    EXPECT_FALSE(frustum.intersectsSphere({-12, 0, -20}, 1));
    EXPECT_FALSE(frustum.intersectsSphere({10, 0, 20}, 5));
}

TEST(FrustumTest, MeshBoundingSphereFollowsEdits) {
    engine::render::Mesh mesh;
    mesh.vertices = {{{-1, 0, 0}}, {{3, 0, 0}}, {{1, 2, 0}}};
    EXPECT_EQ(mesh.boundingSphere().center, glm::vec3(1, 1, 0));
    EXPECT_NEAR(mesh.boundingSphere().radius, std::sqrt(5.0f), 1e-5f);
    mesh.vertices.push_back({{1, 1, 10}});
    mesh.changed();
    EXPECT_NEAR(mesh.boundingSphere().center.z, 5.0f, 1e-5f);
    EXPECT_GE(mesh.boundingSphere().radius, 5.0f);
}

} // namespace
