/*
 * Makes the lake's relief, ground colours and models by arithmetic. Hash gives a repeatable value
 * for a point, valueNoise blends it between lattice corners, fbm sums three layers of that, and
 * FloorHeight shapes the result into bay, basin and hills. Boat, Rock, Weed and Tree build on
 * MeshKit shapes, with Hash supplying the irregularities of rocks and weed. Equal arguments give
 * equal results; the one thing remembered between calls is a per-thread cache of hashes.
 */
#include "game/world/LakeModels.h"

#include "engine/render/MeshKit.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace game::LakeModels {

float Hash(float x, float z);

namespace {

using engine::render::LoftRing;
using engine::render::Mesh;
using engine::render::MeshPtr;
namespace MeshKit = engine::render::MeshKit;

// Hash() at a lattice corner, remembered: neighbouring floor samples share their corners,
// and a tile of the floor ring reads thousands of samples over a handful of corners.
float LatticeHash(float ix, float iz) {
    struct Entry {
        // NaN equals nothing, so an unused slot always misses. A zero here would make corner (0,
        // 0) match an empty entry.
        float x = std::numeric_limits<float>::quiet_NaN();
        float z = 0;
        float value = 0;
    };
    constexpr std::size_t kEntries = 1024;
    // Each thread fills its own table, so no lock is needed.
    thread_local std::array<Entry, kEntries> cache;
    // The coordinates pass through a signed integer because converting a negative float straight
    // to unsigned is undefined. The products then wrap harmlessly; corner (1, 0) lands in slot 93
    // and (0, 1) in slot 159.
    const auto key = static_cast<std::uint32_t>(static_cast<std::int32_t>(ix)) * 73856093u ^
                     static_cast<std::uint32_t>(static_cast<std::int32_t>(iz)) * 19349663u;
    Entry& e = cache[key % kEntries];
    // Corners can share a slot, so both coordinates are compared and a newcomer overwrites the old
    // entry. A clash costs a fresh Hash, not a wrong value.
    if (e.x != ix || e.z != iz) e = {ix, iz, Hash(ix, iz)};
    return e.value;
}

float valueNoise(float x, float z) {
    const float ix = std::floor(x);
    const float iz = std::floor(z);
    float fx = x - ix;
    float fz = z - iz;
    // The eased fractions are flat at both ends, which avoids creases along the cell borders. For
    // x = 2.25 the fraction 0.25 becomes 0.15625.
    fx = fx * fx * (3 - 2 * fx);
    fz = fz * fz * (3 - 2 * fz);
    const float a = glm::mix(LatticeHash(ix, iz), LatticeHash(ix + 1, iz), fx);
    const float b = glm::mix(LatticeHash(ix, iz + 1), LatticeHash(ix + 1, iz + 1), fx);
    return glm::mix(a, b, fz);
}

// Three octaves in [0, 1].
float fbm(float x, float z) {
    // The weights add up to 1, which keeps the sum in the range of a single layer. The offsets
    // stop the three lattices from lining up at the origin.
    return (valueNoise(x, z) * 0.57f + valueNoise(x * 2.1f + 5.3f, z * 2.1f - 1.7f) * 0.29f +
            valueNoise(x * 4.3f - 8.1f, z * 4.3f + 3.9f) * 0.14f);
}

// Colours each flat triangle by the height of its middle, for crisp painted bands.
void paintByHeight(Mesh& mesh, const std::function<glm::vec4(float y)>& colorAt) {
    // Vertices are read in threes, one run per triangle, so the mesh must have been split into
    // separate triangles beforehand; Boat does this with makeFlatShaded.
    for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
        const float y = (mesh.vertices[i].position.y + mesh.vertices[i + 1].position.y + mesh.vertices[i + 2].position.y) / 3.0f;
        const glm::vec4 c = colorAt(y);
        for (std::size_t k = 0; k < 3; ++k) mesh.vertices[i + k].color = c;
    }
    mesh.changed();
}

} // namespace

float Hash(float x, float z) {
    const float h = std::sin(x * 127.1f + z * 311.7f) * 43758.5453f;
    // Subtracting the floor keeps negative values in range too: -2.3 becomes 0.7.
    return h - std::floor(h);
}

glm::mat4 Placement(const glm::vec3& position, const glm::vec3& eulerDegrees) {
    // The last factor acts first on a point: it is turned about z, then x, then y, and only then
    // moved.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(eulerDegrees.y), glm::vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(eulerDegrees.x), glm::vec3(1, 0, 0));
    return glm::rotate(m, glm::radians(eulerDegrees.z), glm::vec3(0, 0, 1));
}

// A cone along +Y from a loft that closes to a point.
MeshPtr Cone(float radius, float height, int segments, const glm::vec4& color) {
    // The loft runs along z and takes full widths, hence the doubled radius; the -90 degree pitch
    // below swings +z up to +y, leaving the base at y = 0.
    auto mesh = MeshKit::loft({{0, radius * 2, radius * 2, 0, color}, {height, 0.02f, 0.02f, 0, color}}, segments);
    auto upright = std::make_shared<Mesh>("cone");
    upright->append(*mesh, Placement({0, 0, 0}, {-90, 0, 0}));
    return upright;
}

// The scenery feeds every vertex of this mesh to the boat's convex hull collider, so a part added
// here also enlarges the solid shape the diver meets.
MeshPtr Boat() {
    const glm::vec4 white(0.95f, 0.95f, 0.92f, 1.0f);
    auto hull = MeshKit::loft({{-3.0f, 2.0f, 1.0f, 0.55f, white},
                               {-2.0f, 2.3f, 1.25f, 0.45f, white},
                               {0.0f, 2.4f, 1.35f, 0.4f, white},
                               {1.5f, 2.1f, 1.25f, 0.5f, white},
                               {2.5f, 1.3f, 0.95f, 0.7f, white},
                               {3.2f, 0.25f, 0.45f, 0.95f, white}},
                              10);
    hull->makeFlatShaded();
    // Painting comes before the other parts are appended, or their low triangles would take the
    // hull's bands as well. The scenery sets the boat 0.15 below the water level, so still water
    // reaches just above the red.
    paintByHeight(*hull, [&](float y) {
        if (y < 0.12f) return glm::vec4(0.62f, 0.12f, 0.1f, 1.0f); // antifouling below the waterline
        if (y < 0.32f) return glm::vec4(0.1f, 0.28f, 0.55f, 1.0f);  // stripe
        return white;
    });
    auto boat = std::make_shared<Mesh>("boat");
    boat->append(*hull);
    const glm::vec4 wood(0.62f, 0.45f, 0.28f, 1.0f);
    boat->append(*MeshKit::box({1.9f, 0.1f, 5.0f}, wood), Placement({0, 1.02f, -0.1f}));
    boat->append(*MeshKit::box({1.5f, 0.85f, 1.5f}, glm::vec4(0.85f, 0.86f, 0.84f, 1.0f)), Placement({0, 1.5f, 0.2f}));
    boat->append(*MeshKit::box({1.35f, 0.4f, 0.1f}, glm::vec4(0.12f, 0.22f, 0.32f, 1.0f)), Placement({0, 1.65f, 0.96f}, {-20, 0, 0}));
    boat->append(*MeshKit::box({1.6f, 0.08f, 1.7f}, glm::vec4(0.1f, 0.28f, 0.55f, 1.0f)), Placement({0, 1.96f, 0.2f}));
    boat->append(*MeshKit::box({0.45f, 0.9f, 0.4f}, glm::vec4(0.2f, 0.2f, 0.22f, 1.0f)), Placement({0, 0.75f, -3.15f}));
    // Rails along both sides.
    for (const float side : {-0.9f, 0.9f}) {
        boat->append(*MeshKit::box({0.06f, 0.06f, 4.2f}, glm::vec4(0.75f, 0.75f, 0.78f, 1.0f)), Placement({side, 1.45f, -0.4f}));
        for (const float z : {-2.4f, -0.9f, 0.6f, 1.6f}) {
            boat->append(*MeshKit::box({0.05f, 0.42f, 0.05f}, glm::vec4(0.75f, 0.75f, 0.78f, 1.0f)), Placement({side, 1.24f, z}));
        }
    }
    boat->makeFlatShaded();
    return boat;
}

MeshPtr Rock(int variant) {
    auto rock = MeshKit::sphere(1.0f, 7, 5, glm::vec4(1.0f));
    for (auto& v : rock->vertices) {
        // Vertices at exactly the same position get the same n and so move together. The radius is
        // scaled by 0.75 to 1.2 before the rock is flattened.
        const float n = Hash(v.position.x * 3.1f + variant * 7.7f, v.position.z * 2.3f + v.position.y * 5.3f);
        v.position *= 0.75f + 0.45f * n;
        v.position.y *= 0.65f;
    }
    rock->makeFlatShaded();
    const glm::vec4 tones[3] = {{0.52f, 0.5f, 0.46f, 1}, {0.45f, 0.42f, 0.36f, 1}, {0.58f, 0.55f, 0.5f, 1}};
    for (std::size_t i = 0; i + 2 < rock->vertices.size(); i += 3) {
        const float shade = 0.85f + 0.25f * Hash(static_cast<float>(i), static_cast<float>(variant));
        // Variants beyond 2 reuse the three tones but keep their own shape: variant 4 takes tone
        // 1. A negative variant would index outside the array.
        for (std::size_t k = 0; k < 3; ++k) rock->vertices[i + k].color = tones[variant % 3] * glm::vec4(glm::vec3(shade), 1.0f);
    }
    rock->changed();
    return rock;
}

MeshPtr Weed() {
    auto weed = std::make_shared<Mesh>("weed");
    for (int i = 0; i < 5; ++i) {
        // Blades stand 72 degrees apart with up to 15 of jitter, so blade 2 falls between 144 and
        // 159. The second argument of Hash separates the draws for angle, height and colour.
        const float angle = i * 72.0f + 15.0f * Hash(static_cast<float>(i), 1.0f);
        const float height = 1.4f + 1.4f * Hash(static_cast<float>(i), 2.0f);
        const glm::vec4 green(0.22f + 0.1f * Hash(static_cast<float>(i), 3.0f), 0.5f, 0.2f, 1.0f);
        auto blade = Cone(0.12f, height, 4, green);
        weed->append(*blade, Placement({0.25f * std::cos(glm::radians(angle)), 0, 0.25f * std::sin(glm::radians(angle))}, {12, angle, 0}));
    }
    weed->makeFlatShaded();
    return weed;
}

MeshPtr Tree() {
    auto tree = std::make_shared<Mesh>("tree");
    tree->append(*MeshKit::cylinder(0.35f, 2.0f, 5, glm::vec4(0.4f, 0.28f, 0.17f, 1.0f)), Placement({0, 1.0f, 0}));
    tree->append(*Cone(2.2f, 3.8f, 7, glm::vec4(0.16f, 0.38f, 0.18f, 1.0f)), Placement({0, 1.6f, 0}));
    // Each cone starts below the tip of the one beneath, here 3.4 against 5.4, so no gap shows.
    // The 25 degree turn is about half a side of a seven-sided cone and staggers the edges.
    tree->append(*Cone(1.7f, 3.2f, 7, glm::vec4(0.2f, 0.45f, 0.2f, 1.0f)), Placement({0, 3.4f, 0}, {0, 25, 0}));
    tree->append(*Cone(1.1f, 2.4f, 6, glm::vec4(0.24f, 0.52f, 0.23f, 1.0f)), Placement({0, 5.0f, 0}, {0, 50, 0}));
    tree->makeFlatShaded();
    return tree;
}

float FloorHeight(float x, float z) {
    // GroundColor places the beach by the level it is given, which must agree with this one for
    // sand to follow the water's edge.
    constexpr float kWaterLevel = 50.3f;
    const float r = std::sqrt(x * x + z * z);
    const auto smooth = [](float from, float to, float v) {
        const float t = std::clamp((v - from) / (to - from), 0.0f, 1.0f);
        return t * t * (3 - 2 * t);
    };
    // The floor ring reads this for every tile it moves, so each part is worked out only
    // where it shows: the bay near the boat, the basin beyond, the hills on land.
    const float outward = smooth(40.0f, 260.0f, r);
    const auto bay = [&] { return kWaterLevel - 13.5f + fbm(x / 38.0f, z / 38.0f) * 7.0f; };
    // Out in the lake the floor falls away to a basin of low rolling ridges, 22 to 44 deep.
    const auto basin = [&] { return kWaterLevel - 44.0f + fbm(x / 140.0f + 3.1f, z / 140.0f - 7.2f) * 22.0f; };
    // Within 40 of the origin only the bay is computed, beyond 260 only the basin. At 150 the
    // weight is exactly 0.5 and both are needed.
    const float floor = outward <= 0.0f ? bay() : (outward >= 1.0f ? basin() : glm::mix(bay(), basin(), outward));
    // Wooded hills: the north shore ahead of the boat, and a rim closing the lake far out.
    // The shore line wanders between 120 and 230 north, so its slope starts no nearer than 50.
    const auto shore = [&] {
        // The fixed second coordinate makes the line depend on x alone. With the line at 175 the
        // bank climbs from z = 105 to 195.
        const float shoreLine = 175.0f + 40.0f * std::sin(x / 120.0f + 0.8f) + 30.0f * (fbm(x / 70.0f, 11.0f) - 0.5f);
        return smooth(shoreLine - 70.0f, shoreLine + 20.0f, z);
    };
    // Taking the larger of |x| and |z| makes the rim a square. The stronger of shore and rim wins,
    // so they do not add up where they meet.
    const float land = std::max(z > 50.0f ? shore() : 0.0f, smooth(1150.0f, 1260.0f, std::max(std::abs(x), std::abs(z))));
    if (land <= 0.0f) return floor;
    const float hills = kWaterLevel + 1.0f + fbm(x / 55.0f + 9.0f, z / 55.0f) * 18.0f;
    // Where the floor is 30 below the water and the hills 10 above, a land weight of 0.75 puts the
    // ground right at the waterline.
    return glm::mix(floor, hills, land);
}

glm::vec4 GroundColor(float height, const glm::vec3& normal, float waterLevel) {
    // This needs a unit normal: 0 is level ground, and 0.25 is a slope of about 41 degrees.
    const float steep = 1.0f - normal.y;
    glm::vec3 c;
    if (height < waterLevel - 0.6f) {
        const float depth = waterLevel - height;
        c = glm::mix(glm::vec3(0.8f, 0.74f, 0.54f), glm::vec3(0.5f, 0.52f, 0.36f), std::clamp((depth - 2.0f) / 10.0f, 0.0f, 1.0f));
        if (steep > 0.25f) c = glm::mix(c, glm::vec3(0.48f, 0.46f, 0.42f), 0.6f);
    } else if (height < waterLevel + 1.4f) {
        c = glm::vec3(0.88f, 0.82f, 0.62f); // beach
    } else {
        // Grass darkens from 3 to 15 above the water, so ground 9 above is halfway. Rock shows
        // only on slopes past about 49 degrees, steeper than the limit under water.
        c = glm::mix(glm::vec3(0.42f, 0.63f, 0.28f), glm::vec3(0.27f, 0.47f, 0.22f), std::clamp((height - waterLevel - 3) / 12, 0.0f, 1.0f));
        if (steep > 0.35f) c = glm::mix(c, glm::vec3(0.5f, 0.48f, 0.42f), 0.55f);
    }
    return glm::vec4(c, 1.0f);
}

} // namespace game::LakeModels
