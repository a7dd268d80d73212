/*
 * Builds shapes by laying out vertices and joining them with triangles wound counter-clockwise as
 * seen from outside, or from above for flat ones. The winding also decides the lighting of
 * spheres, capsules, height fields and lofts, because Mesh::recalculateNormals() derives their
 * normals from it; boxes, cylinders and stretched wide planes write their own. Sphere and capsule
 * are profiles handed to lathe(), plane() is a height field of zeros, and widePlane() falls back
 * to plane() when its outer cells need no widening.
 */
#include "engine/render/MeshKit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine::render::MeshKit {

namespace {

// The corners must run counter-clockwise seen from the outer side; splitting along a-c gives both
// triangles that same winding.
void quad(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// Rings of vertices stacked along Y, each `segments + 1` round (the seam is doubled).
// `shape(t)` gives the ring's radius and height for t in [0, 1].
MeshPtr lathe(const char* name, int segments, int rings, const glm::vec4& color,
              const std::function<glm::vec2(float t)>& shape) {
    auto mesh = std::make_shared<Mesh>(name);
    for (int r = 0; r <= rings; ++r) {
        const glm::vec2 rh = shape(static_cast<float>(r) / rings);
        // The last corner repeats the first one's position as a separate vertex, so i + 1 below
        // never has to wrap. With 8 segments and 4 rings this makes 5 rows of 9 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float a = glm::two_pi<float>() * s / segments;
            mesh->vertices.push_back({{rh.x * std::cos(a), rh.y, rh.x * std::sin(a)}, {}, color});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t i = r * row + s;
            // Going up first and then round faces the quad outwards, which holds only while
            // `shape` rises with t.
            quad(*mesh, i, i + row, i + row + 1, i + 1);
        }
    }
    mesh->recalculateNormals();
    return mesh;
}

} // namespace

MeshPtr box(const glm::vec3& size, const glm::vec4& color) {
    auto mesh = std::make_shared<Mesh>("box");
    const glm::vec3 h = size * 0.5f;
    static const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // u may be any axis not parallel to n, or the cross product below would be zero: Y serves
        // the four sides, X the top and bottom.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        // Each face gets four corners of its own, 24 in all, so normals are not blended across the
        // edges.
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        for (const glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
            // The sum is a corner of the cube from -1 to 1, which h then stretches: for size (2,
            // 4, 6) the first corner of the +X face is (1, -1, -1) * (1, 2, 3) = (1, -2, -3).
            mesh->vertices.push_back({(n + u * c.x + v * c.y) * h, n, color});
        }
        quad(*mesh, base, base + 1, base + 2, base + 3);
    }
    mesh->changed();
    return mesh;
}

MeshPtr sphere(float radius, int segments, int rings, const glm::vec4& color) {
    return lathe("sphere", std::max(segments, 3), std::max(rings, 2), color, [radius](float t) {
        // The angle from +Y runs backwards, so t = 0 is the bottom pole and the rings rise as
        // lathe() needs.
        const float polar = glm::pi<float>() * (1.0f - t);
        return glm::vec2(radius * std::sin(polar), radius * std::cos(polar));
    });
}

MeshPtr capsule(float radius, float height, int segments, const glm::vec4& color) {
    // A height under two radii leaves no straight body, and the result is a full sphere, taller
    // than `height`.
    const float halfBody = std::max(0.0f, height * 0.5f - radius);
    const int capRings = std::max(segments / 4, 2);
    // Each cap takes capRings bands and the straight wall takes one. With 16 segments capRings is
    // 4 and rings is 9: ring 4 ends the lower cap at its widest, and ring 5 starts the upper one.
    const int rings = capRings * 2 + 1;
    return lathe("capsule", std::max(segments, 3), rings, color, [=](float t) {
        // t arrives as r / rings in floating point; rounding recovers the whole ring number where
        // truncating could land one short.
        const int r = static_cast<int>(std::lround(t * rings));
        if (r <= capRings) {
            const float polar = glm::half_pi<float>() * (1.0f - static_cast<float>(r) / capRings);
            return glm::vec2(radius * std::cos(polar), -halfBody - radius * std::sin(polar));
        }
        const float polar = glm::half_pi<float>() * static_cast<float>(r - capRings - 1) / capRings;
        return glm::vec2(radius * std::cos(polar), halfBody + radius * std::sin(polar));
    });
}

MeshPtr cylinder(float radius, float height, int segments, const glm::vec4& color) {
    segments = std::max(segments, 3);
    auto mesh = std::make_shared<Mesh>("cylinder");
    const float h = height * 0.5f;
    // Side corners are not shared with the caps, so the rim stays sharp.
    for (int s = 0; s <= segments; ++s) {
        const float a = glm::two_pi<float>() * s / segments;
        const glm::vec3 n(std::cos(a), 0, std::sin(a));
        mesh->vertices.push_back({{n.x * radius, -h, n.z * radius}, n, color});
        mesh->vertices.push_back({{n.x * radius, h, n.z * radius}, n, color});
    }
    // Even vertices lie on the bottom rim and odd ones on the top. The loop above ran one step
    // past the last segment, so 2 * s + 3 exists for the final quad.
    for (int s = 0; s < segments; ++s) quad(*mesh, 2 * s, 2 * s + 1, 2 * s + 3, 2 * s + 2);
    for (const float side : {-1.0f, 1.0f}) {
        const auto centre = static_cast<std::uint32_t>(mesh->vertices.size());
        mesh->vertices.push_back({{0, h * side, 0}, {0, side, 0}, color});
        for (int s = 0; s < segments; ++s) {
            const float a = glm::two_pi<float>() * s / segments;
            mesh->vertices.push_back({{std::cos(a) * radius, h * side, std::sin(a) * radius}, {0, side, 0}, color});
        }
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = centre + 1 + s;
            // The cap's rim has no doubled corner, so the last triangle wraps round: with 8
            // segments, s = 7 joins back to centre + 1.
            const std::uint32_t b = centre + 1 + (s + 1) % segments;
            // The angle grows from +X towards +Z, which is clockwise seen from above, so the top
            // cap takes its corners in reverse to face up.
            if (side > 0) mesh->indices.insert(mesh->indices.end(), {centre, b, a});
            else mesh->indices.insert(mesh->indices.end(), {centre, a, b});
        }
    }
    mesh->changed();
    return mesh;
}

MeshPtr plane(const glm::vec2& size, int cells, const glm::vec4& color) {
    cells = std::max(cells, 1);
    // A row of cells needs one more line than it has cells: 4 cells a side take 25 heights.
    std::vector<float> flat(static_cast<std::size_t>((cells + 1) * (cells + 1)), 0.0f);
    auto mesh = heightfield(flat, cells + 1, size, [color](float, const glm::vec3&) { return color; });
    return mesh;
}

MeshPtr widePlane(float size, int cells, int fineCells, int outerCells, const glm::vec4& color) {
    const float cell = size / static_cast<float>(std::max(cells, 1));
    const float fineHalf = cell * static_cast<float>(fineCells / 2);
    const float outerSpan = size * 0.5f - fineHalf;
    // When plain cells already cover the outer span, no growth above 1 would fit it, and the
    // search below looks only above 1.
    if (outerCells < 1 || outerSpan <= cell * static_cast<float>(outerCells)) return plane({size, size}, cells, color);
    // The growth that makes `outerCells` cells, the first one `cell` wide, fill the span.
    const auto spanOf = [&](float growth) { return cell * (std::pow(growth, static_cast<float>(outerCells)) - 1.0f) / (growth - 1.0f); };
    // Just above 1, because at exactly 1 the formula divides zero by zero.
    float low = 1.0f + 1e-6f;
    float high = 4.0f;
    while (spanOf(high) < outerSpan) high *= 2.0f;
    // Halves the interval, keeping `low` too short for the span and `high` long enough. Sixty
    // rounds exhaust float precision, so no tolerance is needed. A cell of 1, a span of 40 and 10
    // outer cells settle near 1.29.
    for (int i = 0; i < 60; ++i) {
        const float mid = (low + high) * 0.5f;
        (spanOf(mid) < outerSpan ? low : high) = mid;
    }
    const float growth = (low + high) * 0.5f;
    std::vector<float> half{0.0f}; // lines from the middle outwards
    for (int i = 1; i <= fineCells / 2; ++i) half.push_back(cell * static_cast<float>(i));
    float width = cell;
    for (int i = 0; i < outerCells; ++i) {
        // The last line is set to the edge itself, so rounding gathered in the summed widths
        // cannot move the border.
        half.push_back(i + 1 == outerCells ? size * 0.5f : half.back() + width);
        width *= growth;
    }
    std::vector<float> lines;
    for (auto it = half.rbegin(); it != half.rend(); ++it) lines.push_back(-*it);
    // The mirrored half already ends with the middle line, so it is skipped here: 0, 1, 3 becomes
    // -3, -1, 0, 1, 3.
    lines.insert(lines.end(), half.begin() + 1, half.end());
    auto mesh = std::make_shared<Mesh>("plane");
    const auto columns = static_cast<std::uint32_t>(lines.size());
    for (const float z : lines) {
        for (const float x : lines) mesh->vertices.push_back({{x, 0.0f, z}, {0.0f, 1.0f, 0.0f}, color});
    }
    for (std::uint32_t r = 0; r + 1 < columns; ++r) {
        for (std::uint32_t c = 0; c + 1 < columns; ++c) {
            const std::uint32_t i = r * columns + c;
            quad(*mesh, i, i + columns, i + columns + 1, i + 1);
        }
    }
    mesh->changed();
    return mesh;
}

MeshPtr heightfield(const std::vector<float>& heights, int columns, const glm::vec2& size,
                    const std::function<glm::vec4(float, const glm::vec3&)>& colorAt) {
    auto mesh = std::make_shared<Mesh>("heightfield");
    // Two columns and two full rows are the least that keep the divisions by columns - 1 and rows
    // - 1 valid; anything smaller returns an empty mesh.
    if (columns < 2 || heights.size() < static_cast<std::size_t>(columns) * 2) return mesh;
    // Integer division ignores an unfinished last row: 10 heights in 4 columns use the first 8.
    const int rows = static_cast<int>(heights.size()) / columns;
    const glm::vec2 step(size.x / (columns - 1), size.y / (rows - 1));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const glm::vec3 p(-size.x * 0.5f + c * step.x, heights[r * columns + c], -size.y * 0.5f + r * step.y);
            mesh->vertices.push_back({p, {}, glm::vec4(1.0f)});
        }
    }
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < columns; ++c) {
            const std::uint32_t i = r * columns + c;
            quad(*mesh, i, i + columns, i + columns + 1, i + 1);
        }
    }
    mesh->recalculateNormals();
    // Colours wait until the normals exist, since colorAt receives each vertex's slope as well as
    // its height.
    for (Vertex& v : mesh->vertices) v.color = colorAt(v.position.y, v.normal);
    mesh->changed();
    return mesh;
}

MeshPtr loft(const std::vector<LoftRing>& rings, int segments) {
    auto mesh = std::make_shared<Mesh>("loft");
    segments = std::max(segments, 3);
    if (rings.size() < 2) return mesh;
    const auto row = static_cast<std::uint32_t>(segments);
    for (const LoftRing& ring : rings) {
        for (int s = 0; s < segments; ++s) {
            const float a = glm::two_pi<float>() * s / segments;
            const glm::vec3 p(std::cos(a) * ring.width * 0.5f, ring.centerY + std::sin(a) * ring.height * 0.5f, ring.z);
            mesh->vertices.push_back({p, {}, ring.color});
        }
    }
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r) {
        for (std::uint32_t s = 0; s < row; ++s) {
            const std::uint32_t i = r * row + s;
            // Unlike lathe(), a ring has no doubled corner, so the last one joins the first and
            // the smooth normals run unbroken round the body.
            const std::uint32_t next = r * row + (s + 1) % row;
            // This faces outwards only when z rises from ring to ring; a falling order turns the
            // body inside out.
            quad(*mesh, i, next, next + row, i + row);
        }
    }
    // Caps close the two ends at the ring centres.
    for (const bool front : {false, true}) {
        const LoftRing& ring = front ? rings.back() : rings.front();
        const std::uint32_t first = front ? (static_cast<std::uint32_t>(rings.size()) - 1) * row : 0;
        const auto centre = static_cast<std::uint32_t>(mesh->vertices.size());
        // Only the centre is a new vertex. The cap reuses the ring's corners, so their normals
        // blend the end face with the sides.
        mesh->vertices.push_back({{0, ring.centerY, ring.z}, {}, ring.color});
        for (std::uint32_t s = 0; s < row; ++s) {
            const std::uint32_t a = first + s;
            const std::uint32_t b = first + (s + 1) % row;
            if (front) mesh->indices.insert(mesh->indices.end(), {centre, a, b});
            else mesh->indices.insert(mesh->indices.end(), {centre, b, a});
        }
    }
    mesh->recalculateNormals();
    return mesh;
}

} // namespace engine::render::MeshKit
