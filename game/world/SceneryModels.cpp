/*
 * Builds scenery meshes in code by merging cones, boxes, spheres, cylinders, a lofted body and
 * ready-made rocks into one mesh coloured per vertex. Shapes vary through `Hash`, fed with loop
 * indices and variant numbers rather than a running random source. `addStrand` chains cones into
 * the stems of coral and seaweed, `shade` varies their tone, and `finish` flat-shades a merged
 * mesh as its last step. Each call builds a new mesh, so sharing one between copies is up to the
 * caller.
 */
#include "game/world/SceneryModels.h"

#include "engine/render/MeshKit.h"
#include "game/world/LakeModels.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace game::SceneryModels {

namespace {

using engine::render::Mesh;
using engine::render::MeshPtr;
namespace MeshKit = engine::render::MeshKit;
using LakeModels::Cone;
using LakeModels::Hash;
using LakeModels::Placement;

glm::vec4 rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

// A colour a little lighter or darker, for the facets of one plant not to look printed.
glm::vec4 shade(const glm::vec4& c, float seed) {
    // A hash of 0 gives a factor of 0.82 and a hash of 1 gives 1.18. Bright channels are then
    // capped at 1, and alpha is put back to 1 whatever came in.
    const float k = 0.82f + 0.36f * Hash(seed, seed * 1.7f);
    return glm::vec4(glm::min(glm::vec3(c) * k, glm::vec3(1.0f)), 1.0f);
}

// A bending strand up +Y: stacked thin cones, each leaning a little further.
void addStrand(Mesh& into, const glm::vec3& base, float height, float radius, float lean, float yaw, const glm::vec4& color, int pieces) {
    glm::vec3 at = base;
    const float step = height / static_cast<float>(pieces);
    for (int i = 0; i < pieces; ++i) {
        // The last piece reaches the full lean: 30 degrees over 3 pieces gives 10, 20 and 30.
        // `pieces` must be above zero, as it divides here and in the step.
        const float tilt = lean * static_cast<float>(i + 1) / static_cast<float>(pieces);
        // The base radius shrinks along the strand: with 3 pieces it is 1, about 0.82 and about
        // 0.63 of `radius`.
        const float r = radius * (1.0f - 0.55f * static_cast<float>(i) / static_cast<float>(pieces));
        // Each cone is a quarter longer than the step to the next, so neighbours overlap and the
        // bend shows no gaps. The yaw in the seed gives strands facing different ways different
        // tones.
        into.append(*Cone(r, step * 1.25f, 4, shade(color, static_cast<float>(i) + yaw)), Placement(at, {tilt, yaw, 0}));
        const float t = glm::radians(tilt);
        const float y = glm::radians(yaw);
        // Moves on by one step along the direction this cone points, so the next one starts there.
        // A tilt of 90 with yaw 0 would go along +Z. This has to agree with the rotation
        // `Placement` applies, or the pieces come apart.
        at += glm::vec3(std::sin(t) * std::sin(y), std::cos(t), std::sin(t) * std::cos(y)) * step;
    }
}

// Call it after the last part is appended, so that one pass covers the whole mesh.
MeshPtr finish(MeshPtr mesh) {
    mesh->makeFlatShaded();
    return mesh;
}

} // namespace

namespace {

// One coral head: the orange fan or the violet dome.
MeshPtr CoralHead(int variant) {
    auto mesh = std::make_shared<Mesh>("coral");
    if (variant % 2 == 0) {
        // Orange branching coral: forks fanning out from a few stems.
        const glm::vec4 orange = rgb(0.95f, 0.45f, 0.22f);
        for (int stem = 0; stem < 4; ++stem) {
            const float yaw = stem * 90.0f + 30.0f * Hash(static_cast<float>(stem), 4.0f);
            // Uses the same sine and cosine order as `addStrand`, so a stem's middle fork leans
            // straight out from the centre.
            const glm::vec3 base(0.5f * std::sin(glm::radians(yaw)), 0, 0.5f * std::cos(glm::radians(yaw)));
            for (int fork = 0; fork < 3; ++fork) {
                // The three forks lean 25, 43 and 61 degrees and are turned -40, 0 and 40 degrees
                // from the stem's own yaw.
                addStrand(*mesh, base, 1.6f + 0.9f * Hash(static_cast<float>(stem), static_cast<float>(fork)), 0.16f,
                          25.0f + 18.0f * fork, yaw + (fork - 1) * 40.0f, orange, 3);
            }
        }
        mesh->append(*MeshKit::sphere(0.55f, 6, 4, rgb(0.85f, 0.35f, 0.2f)), Placement({0, 0.1f, 0}));
    } else {
        // Violet brain coral with pale tubes round it.
        auto dome = MeshKit::sphere(1.1f, 9, 6, rgb(0.62f, 0.38f, 0.72f));
        for (auto& v : dome->vertices) {
            // Squashes the sphere to 70% of its height and flattens everything below -0.05, which
            // leaves a dome with a level underside.
            v.position.y = std::max(v.position.y * 0.7f, -0.05f);
            // The swelling depends only on x and z, so vertices sharing a position move together
            // and the surface stays closed.
            v.position *= 0.9f + 0.2f * Hash(v.position.x * 5.0f, v.position.z * 5.0f);
        }
        mesh->append(*dome, Placement({0, 0.35f, 0}));
        for (int i = 0; i < 6; ++i) {
            const float a = glm::radians(i * 60.0f + 17.0f);
            const float h = 0.7f + 0.8f * Hash(static_cast<float>(i), 9.0f);
            // Lifted by half its length because the cylinder is centred on its origin; this keeps
            // the foot near y 0.
            mesh->append(*MeshKit::cylinder(0.16f, h, 6, shade(rgb(0.95f, 0.88f, 0.7f), static_cast<float>(i))),
                         Placement({1.5f * std::cos(a), h * 0.5f, 1.5f * std::sin(a)}, {8, i * 60.0f, 0}));
        }
    }
    return finish(mesh);
}

} // namespace

MeshPtr Coral(int variant) {
    // A small reef: the head of this kind with a few smaller ones of both kinds round it.
    auto mesh = std::make_shared<Mesh>("coral");
    // The heads come back already flat shaded, so the merged reef isn't passed through `finish`
    // again.
    mesh->append(*CoralHead(variant));
    for (int i = 0; i < 4; ++i) {
        const float a = glm::radians(i * 90.0f + 40.0f * Hash(static_cast<float>(i), 21.0f + variant));
        const float r = 2.6f + 1.2f * Hash(static_cast<float>(i), 22.0f + variant);
        glm::mat4 m = Placement({r * std::cos(a), 0, r * std::sin(a)}, {0, i * 77.0f, 0});
        // Adding `i` to the variant alternates the two kinds round the main head. The scale is
        // applied on the right of the placement, so it shrinks the head itself and not its
        // distance from the centre.
        mesh->append(*CoralHead(variant + i), glm::scale(m, glm::vec3(0.45f + 0.2f * Hash(static_cast<float>(i), 23.0f))));
    }
    return mesh;
}

MeshPtr Grass(int variant) {
    // Each variant its own tint, height and thickness, so a meadow of several looks grown.
    static const glm::vec4 kTints[6] = {rgb(0.35f, 0.62f, 0.25f), rgb(0.5f, 0.66f, 0.22f), rgb(0.22f, 0.5f, 0.32f),
                                        rgb(0.62f, 0.6f, 0.25f), rgb(0.3f, 0.55f, 0.45f), rgb(0.45f, 0.42f, 0.2f)};
    // Wraps any integer into 0 to 5. The second step is needed because % keeps the sign in C++: -1
    // stays -1, then becomes 5.
    const int v = ((variant % 6) + 6) % 6;
    const float tall = 0.9f + 0.25f * v;
    // Gives 24, 30 or 36 blades, while the height above grows from 0.9 to 2.15 over the six
    // variants.
    const int blades = 24 + 6 * (v % 3);
    auto mesh = std::make_shared<Mesh>("grass");
    for (int i = 0; i < blades; ++i) {
        const float a = glm::radians(Hash(static_cast<float>(i), 1.0f + v) * 360.0f);
        // The square root spreads blades evenly over the disc instead of crowding the middle: a
        // hash of 0.25 lands at 2.25, half way out.
        const float r = 4.5f * std::sqrt(Hash(static_cast<float>(i), 2.0f + v));
        const float h = tall * (0.6f + 0.8f * Hash(static_cast<float>(i), 3.0f + v));
        mesh->append(*Cone(0.07f + 0.02f * (v % 2), h, 3, shade(kTints[v], static_cast<float>(i))),
                     Placement({r * std::cos(a), 0, r * std::sin(a)}, {10 + 14 * Hash(static_cast<float>(i), 5.0f), glm::degrees(a), 0}));
    }
    return finish(mesh);
}

MeshPtr SeaRock(int variant) {
    auto mesh = std::make_shared<Mesh>("sea rock");
    const int count = variant % 2 == 0 ? 3 : 5;
    for (int i = 0; i < count; ++i) {
        // Variant 0 uses rock numbers 0 to 2 and variant 1 uses 3 to 7, so the two groups share
        // none.
        auto rock = LakeModels::Rock(i + variant * 3);
        // Steps by the golden angle, so successive rocks don't line up. Rock 0 stays in the centre
        // as the largest.
        const float a = glm::radians(i * 137.5f);
        const float r = i == 0 ? 0.0f : 1.4f + 0.6f * Hash(static_cast<float>(i), 3.0f);
        const float size = i == 0 ? 1.6f : 0.6f + 0.5f * Hash(static_cast<float>(i), 6.0f + variant);
        glm::mat4 m = Placement({r * std::cos(a), 0.1f, r * std::sin(a)}, {0, i * 71.0f, 0});
        m = glm::scale(m, glm::vec3(size));
        mesh->append(*rock, m);
    }
    // Moss on the tops, greener on the second group.
    for (auto& vertex : mesh->vertices) {
        // Runs on the merged group, so height is measured from the group's base and not from each
        // rock's. A normal above 0.4 in y means a face within about 66 degrees of level.
        if (vertex.position.y > 0.55f && vertex.normal.y > 0.4f) vertex.color = variant % 2 ? rgb(0.32f, 0.45f, 0.25f) : rgb(0.45f, 0.47f, 0.36f);
    }
    // The colours were written straight into the vertices, so this follows the last edit.
    mesh->changed();
    return mesh;
}

MeshPtr Seaweed(int variant) {
    static const glm::vec4 kColours[7] = {rgb(0.35f, 0.45f, 0.12f), rgb(0.55f, 0.42f, 0.15f), rgb(0.2f, 0.48f, 0.2f),
                                          rgb(0.6f, 0.25f, 0.2f),   rgb(0.3f, 0.55f, 0.3f),   rgb(0.45f, 0.5f, 0.18f),
                                          rgb(0.25f, 0.38f, 0.22f)};
    const int v = ((variant % 7) + 7) % 7;
    const int strands = 6 + v % 4;
    // Variant 3 comes to 6.6 and variant 6 to 9.4, the tallest, thanks to the extra 4. Each strand
    // then scales this by its own hash.
    const float height = 3.0f + 1.2f * static_cast<float>(v % 4) + (v == 6 ? 4.0f : 0.0f);
    auto mesh = std::make_shared<Mesh>("seaweed");
    for (int i = 0; i < strands; ++i) {
        const float a = glm::radians(i * 360.0f / strands + 25.0f * Hash(static_cast<float>(i), 7.0f + v));
        const float spread = 0.6f + 2.2f * Hash(static_cast<float>(i), 9.0f + v);
        const glm::vec3 base(spread * std::cos(a), 0, spread * std::sin(a));
        const float h = height * (0.7f + 0.5f * Hash(static_cast<float>(i), 8.0f + v));
        addStrand(*mesh, base, h, 0.12f + 0.03f * (v % 3), 10.0f + 6.0f * (v % 3), glm::degrees(a), kColours[v], 5);
        // Broad leaves up the stem of the kelps.
        if (v % 2 == 0) {
            // Leaves sit at a quarter, half and three quarters of the strand's height, each turned
            // 90 degrees further than the last.
            for (int leaf = 1; leaf < 4; ++leaf) {
                mesh->append(*MeshKit::box({0.05f, 0.7f, 0.35f}, shade(kColours[v], static_cast<float>(leaf + i))),
                             Placement(base + glm::vec3(0, h * leaf / 4.0f, 0), {0, glm::degrees(a) + leaf * 90.0f, 35.0f}));
            }
        }
    }
    return finish(mesh);
}

MeshPtr SeaGrass() {
    auto mesh = std::make_shared<Mesh>("sea grass");
    for (int i = 0; i < 24; ++i) {
        const float a = glm::radians(Hash(static_cast<float>(i), 11.0f) * 360.0f);
        const float r = 4.0f * std::sqrt(Hash(static_cast<float>(i), 12.0f));
        const glm::vec4 tone = glm::mix(rgb(0.3f, 0.55f, 0.28f), rgb(0.5f, 0.6f, 0.25f), Hash(static_cast<float>(i), 14.0f));
        mesh->append(*Cone(0.08f, 0.8f + 1.1f * Hash(static_cast<float>(i), 13.0f), 3, shade(tone, static_cast<float>(i))),
                     Placement({r * std::cos(a), 0, r * std::sin(a)}, {8 + 14 * Hash(static_cast<float>(i), 15.0f), glm::degrees(a), 0}));
    }
    return finish(mesh);
}

MeshPtr Jellyfish(bool moon) {
    auto mesh = std::make_shared<Mesh>("jellyfish");
    const glm::vec4 tone = moon ? rgb(0.7f, 0.85f, 0.98f) : rgb(0.95f, 0.6f, 0.85f);
    auto bell = MeshKit::sphere(moon ? 0.6f : 0.9f, 10, 6, tone);
    for (auto& v : bell->vertices) {
        // Pulls the lower half up to a fifth of its depth, turning the sphere into a bell with a
        // shallow underside.
        if (v.position.y < 0) v.position.y *= 0.2f;
    }
    mesh->append(*bell, Placement({0, 0, 0}));
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(i * 45.0f);
        const float reach = moon ? 0.4f : 0.6f;
        // The half turn points the cones downward, so they hang from the bell as tentacles.
        mesh->append(*Cone(0.05f, (moon ? 1.0f : 1.8f) + 0.6f * Hash(static_cast<float>(i), 2.0f), 3, shade(tone, static_cast<float>(i))),
                     Placement({reach * std::cos(a), 0, reach * std::sin(a)}, {180, 0, 0}));
    }
    return finish(mesh);
}

MeshPtr ShoalFish() {
    const glm::vec4 silver = rgb(0.78f, 0.82f, 0.86f);
    const glm::vec4 back = rgb(0.3f, 0.42f, 0.55f);
    auto body = MeshKit::loft({{-0.3f, 0.02f, 0.16f, 0, silver}, {-0.18f, 0.06f, 0.12f, 0, silver},
                               {0.05f, 0.1f, 0.18f, 0.01f, silver}, {0.25f, 0.02f, 0.04f, 0, silver}}, 6);
    // Recolours the body before it is merged, so the tail added below keeps its own colour.
    for (auto& v : body->vertices) {
        if (v.position.y > 0.03f) v.color = back;
    }
    auto mesh = std::make_shared<Mesh>("shoal fish");
    mesh->append(*body);
    mesh->append(*MeshKit::box({0.01f, 0.14f, 0.1f}, back), Placement({0, 0, -0.33f}));
    return finish(mesh);
}

MeshPtr Buoy() {
    auto mesh = std::make_shared<Mesh>("buoy");
    mesh->append(*MeshKit::sphere(0.55f, 10, 6, rgb(0.95f, 0.35f, 0.12f)));
    // Slightly wider than the ball, so the white band shows outside it.
    mesh->append(*MeshKit::cylinder(0.57f, 0.18f, 10, rgb(0.96f, 0.96f, 0.92f)), Placement({0, 0.1f, 0}));
    // Centred at 0.9 and 1 long, the pole runs from 0.4 to 1.4, with its foot hidden inside the
    // ball.
    mesh->append(*MeshKit::cylinder(0.05f, 1.0f, 5, rgb(0.3f, 0.3f, 0.3f)), Placement({0, 0.9f, 0}));
    mesh->append(*MeshKit::box({0.02f, 0.28f, 0.4f}, rgb(0.95f, 0.85f, 0.15f)), Placement({0, 1.25f, 0.2f}));
    return finish(mesh);
}

MeshPtr Driftwood() {
    auto mesh = std::make_shared<Mesh>("driftwood");
    const glm::vec4 wood = rgb(0.55f, 0.45f, 0.33f);
    // The quarter turn about z lays the trunk along the x axis, centred on the origin.
    mesh->append(*MeshKit::cylinder(0.22f, 3.2f, 6, wood), Placement({0, 0, 0}, {0, 0, 90}));
    mesh->append(*MeshKit::cylinder(0.1f, 1.1f, 5, shade(wood, 2.0f)), Placement({0.6f, 0.25f, 0.25f}, {0, 40, 60}));
    return finish(mesh);
}

} // namespace game::SceneryModels
