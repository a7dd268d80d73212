/*
 * Checks the generated meshes by their geometry, not by stored vertex lists. Shapes go through a
 * shared helper that compares winding with normals, and the other tests measure extents, heights
 * and colours, and follow versions and ids through edits and copies.
 */
#include "engine/render/MeshKit.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

using namespace engine::render;

// Every triangle's winding agrees with its corners' normals, and closed shapes face outward.
void expectOutwardFacing(const Mesh& mesh, const std::string& name, bool closed) {
    // A failed ASSERT returns from this helper only; the calling test goes on to its next shape.
    ASSERT_FALSE(mesh.indices.empty()) << name;
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
    // The average of the vertices stands in for the inside of a closed shape, so this suits shapes
    // whose faces all look away from one middle point.
    glm::vec3 centre(0.0f);
    for (const Vertex& v : mesh.vertices) centre += v.position;
    centre /= static_cast<float>(mesh.vertices.size());
    int wrong = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        // The winding sets the direction of this cross product and twice the triangle's area sets
        // its length. A sliver gives nearly zero and must be skipped, as the <= 0 tests below
        // would count it as wrong.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(face) < 1e-7f) continue; // the degenerate slivers at poles
        const glm::vec3 middle = (a.position + b.position + c.position) / 3.0f;
        if (glm::dot(face, a.normal + b.normal + c.normal) <= 0) ++wrong;
        if (closed && glm::dot(face, middle - centre) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << name;
}

TEST(MeshKitTest, ShapesAreClosedAndFaceOutward) {
    expectOutwardFacing(*MeshKit::box({1, 2, 3}), "box", true);
    expectOutwardFacing(*MeshKit::sphere(1, 8, 6), "sphere", true);
    expectOutwardFacing(*MeshKit::capsule(0.5f, 3, 8), "capsule", true);
    expectOutwardFacing(*MeshKit::cylinder(1, 2, 7), "cylinder", true);
    const auto fish = MeshKit::loft({{-1, 0.1f, 0.3f}, {0, 0.6f, 0.8f}, {0.8f, 0.4f, 0.5f}, {1.2f, 0.05f, 0.05f}}, 8);
    expectOutwardFacing(*fish, "loft", true);
    auto flat = MeshKit::sphere(1, 6, 4);
    flat->makeFlatShaded();
    expectOutwardFacing(*flat, "flat-shaded sphere", true);
}

TEST(MeshKitTest, SizesMatchTheirParameters) {
    const auto extent = [](const Mesh& mesh) {
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const Vertex& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        return hi - lo;
    };
    const auto near = [](const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-4f; };
    EXPECT_TRUE(near(extent(*MeshKit::box({1, 2, 3})), {1, 2, 3}));
    EXPECT_TRUE(near(extent(*MeshKit::capsule(0.5f, 3, 8)), {1, 3, 1}));
    EXPECT_NEAR(extent(*MeshKit::cylinder(1, 2, 8)).y, 2, 1e-5f);
    EXPECT_TRUE(near(extent(*MeshKit::plane({4, 6}, 3)), {4, 0, 6}));
    // Three cells a side: 3 * 3 * 2 = 18.
    EXPECT_EQ(MeshKit::plane({4, 6}, 3)->triangleCount(), 18u);
}

TEST(MeshKitTest, HeightfieldFollowsItsHeightsAndColours) {
    // Nine heights in three columns make three rows, centred on the origin, so the last vertex is
    // at x = 2, z = 2 with height 2.
    const std::vector<float> heights{0, 0, 0, 1, 1, 1, 2, 2, 2}; // rising toward +Z
    const auto field = MeshKit::heightfield(heights, 3, {4, 4}, [](float h, const glm::vec3&) { return glm::vec4(h, 0, 0, 1); });
    ASSERT_EQ(field->vertices.size(), 9u);
    EXPECT_EQ(field->triangleCount(), 8u);
    EXPECT_EQ(field->vertices[8].position, glm::vec3(2, 2, 2));
    EXPECT_FLOAT_EQ(field->vertices[5].color.r, 1);
    for (const Vertex& v : field->vertices) {
        EXPECT_GT(v.normal.y, 0) << "faces up";
        EXPECT_LT(v.normal.z, 0) << "tilted away from the rise";
    }
    // An open sheet has no inside, so only winding against normals is checked.
    expectOutwardFacing(*field, "heightfield", false);
    EXPECT_TRUE(MeshKit::heightfield({1, 2, 3}, 3, {1, 1}, nullptr)->vertices.empty()) << "one row is not a surface";
}

TEST(MeshKitTest, EditsBumpTheVersionAndAppendPlacesCopies) {
    auto mesh = MeshKit::box({1, 1, 1});
    const auto before = mesh->version();
    Mesh combined("two boxes");
    combined.append(*mesh);
    // The second copy's vertices go at the end, so the last vertex of the combined mesh is the
    // box's last one shifted by 5.
    combined.append(*mesh, glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0)));
    EXPECT_EQ(combined.triangleCount(), 2 * mesh->triangleCount());
    EXPECT_FLOAT_EQ(combined.vertices.back().position.x - mesh->vertices.back().position.x, 5);
    mesh->setColor({1, 0, 0, 1});
    EXPECT_GT(mesh->version(), before);
    EXPECT_NE(MeshKit::box({1, 1, 1})->id(), mesh->id());
}

} // namespace
