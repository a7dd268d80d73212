/*
 * Turns the shapes of a canvas into vertices and batched triangles. The calls run begin, then for
 * each element beginElement, any number of quad or polygon calls and endElement, and last finish.
 * Shapes are moved to target space, clipped and written straight to the output's vertices, while
 * their indices wait in scratch_. Each element remembers its range there, so finish can reorder
 * whole elements by copying indices and never has to move a vertex.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>
#include <glm/common.hpp>
#include <iterator>
#include <numeric>

namespace engine::ui {

// Leaves worldSpace and worldMatrix as they are. The vectors keep their capacity, so refilling the
// list each frame seldom allocates.
void DrawList::clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

// Only a pointer to the list is kept, so the list must stay alive and in place until finish
// returns.
void DrawListBuilder::begin(DrawList& out) {
    out_ = &out;
    out_->clear();
    elements_.clear();
    scratch_.clear();
}

void DrawListBuilder::beginElement(UiTexture texture, const glm::mat3& toTarget, std::optional<Rect> clip) {
    // The element's indices start where scratch_ ends now; endElement gets the count from how far
    // it has grown.
    current_ = Element{texture, {}, static_cast<std::uint32_t>(scratch_.size()), 0, 0};
    toTarget_ = toTarget;
    clip_ = clip;
    boundsEmpty_ = true;
}

void DrawListBuilder::extendBounds(glm::vec2 p) {
    if (boundsEmpty_) {
        lo_ = hi_ = p;
        boundsEmpty_ = false;
        return;
    }
    lo_ = glm::min(lo_, p);
    hi_ = glm::max(hi_, p);
}

// Cuts an axis-aligned quad to the clip rectangle, moving its texture coordinates along.
// Returns false when nothing is left; a turned quad is left to the caller (as a polygon).
bool DrawListBuilder::clipQuad(glm::vec2 (&pos)[4], glm::vec2 (&uvs)[4]) const {
    if (!clip_) return true;
    const Rect& clip = *clip_;
    // Taking the smallest and largest of all four corners also handles mirrored quads, whose first
    // corner is not the lower left.
    glm::vec2 lo = glm::min(glm::min(pos[0], pos[1]), glm::min(pos[2], pos[3]));
    glm::vec2 hi = glm::max(glm::max(pos[0], pos[1]), glm::max(pos[2], pos[3]));
    if (!Rect::fromCorners(lo, hi).overlaps(clip)) return false;
    const glm::vec2 clo = glm::max(lo, clip.min);
    const glm::vec2 chi = glm::min(hi, clip.max());
    if (clo == lo && chi == hi) return true;
    const glm::vec2 p0 = pos[0];
    const glm::vec2 across = pos[3] - pos[0]; // along x
    const glm::vec2 up = pos[1] - pos[0];     // along y
    const glm::vec2 uv0 = uvs[0];
    const glm::vec2 uvAcross = uvs[3] - uvs[0];
    const glm::vec2 uvUp = uvs[1] - uvs[0];
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 p = glm::clamp(pos[i], clo, chi);
        // Texture coordinates are affine over the quad: evaluate them at the clamped point.
        const float s = across.x != 0.0f ? (p.x - p0.x) / across.x : 0.0f;
        // A quad with no height gets 0 here instead of a division by zero. As an example of the
        // mapping, a quad from x = 0 to 100 with u from 0 to 1, cut at x = 25, has its left
        // corners moved to 25, giving s = 0.25 and so u = 0.25.
        const float t = up.y != 0.0f ? (p.y - p0.y) / up.y : 0.0f;
        pos[i] = p;
        uvs[i] = uv0 + uvAcross * s + uvUp * t;
    }
    return true;
}

// Cuts a convex polygon to the clip rectangle one side at a time (Sutherland-Hodgman),
// texture coordinates interpolated along the cut edges. Empty when nothing is left.
void DrawListBuilder::clipPolygon(std::vector<glm::vec2>& points, std::vector<glm::vec2>& uvs) {
    if (!clip_) return;
    const glm::vec2 lo = clip_->min;
    const glm::vec2 hi = clip_->max();
    for (int side = 0; side < 4 && !points.empty(); ++side) {
        // Sides 0 to 3 are left, bottom, right and top: even ones test x, odd ones y, and the
        // first two keep what is above the lower bound.
        const int axis = side % 2;
        const bool keepAbove = side < 2;
        const float bound = keepAbove ? lo[axis] : hi[axis];
        const auto inside = [&](glm::vec2 p) { return keepAbove ? p[axis] >= bound : p[axis] <= bound; };
        clipPoints_.clear();
        clipUvs_.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::size_t j = (i + 1) % points.size();
            const bool inI = inside(points[i]);
            const bool inJ = inside(points[j]);
            if (inI) {
                clipPoints_.push_back(points[i]);
                clipUvs_.push_back(uvs[i]);
            }
            if (inI != inJ) {
                // One end is inside and the other is not, so the two coordinates differ and the
                // divisor is not zero. From 10 to 30 with the bound at 15, t is 0.25.
                const float t = (bound - points[i][axis]) / (points[j][axis] - points[i][axis]);
                clipPoints_.push_back(glm::mix(points[i], points[j], t));
                clipUvs_.push_back(glm::mix(uvs[i], uvs[j], t));
            }
        }
        // The cut outline becomes the input for the next side, and the old storage is reused as
        // its output.
        points.swap(clipPoints_);
        uvs.swap(clipUvs_);
    }
}

void DrawListBuilder::emitPolygon(const std::vector<glm::vec2>& points, const std::vector<glm::vec2>& uvs, const glm::vec4& color) {
    if (points.size() < 3) return;
    const auto base = static_cast<std::uint32_t>(out_->vertices.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        out_->vertices.push_back({points[i], uvs[i], color});
        extendBounds(points[i]);
    }
    // Five points give the triangles 0 1 2, 0 2 3 and 0 3 4. This covers the shape exactly only
    // because it is convex.
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) scratch_.insert(scratch_.end(), {base, base + i, base + i + 1});
}

void DrawListBuilder::quad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvsIn)[4], const glm::vec4& color) {
    glm::vec2 pos[4];
    glm::vec2 uvs[4] = {uvsIn[0], uvsIn[1], uvsIn[2], uvsIn[3]};
    for (int i = 0; i < 4; ++i) pos[i] = applyAffine(toTarget_, corners[i]);
    // The comparison is exact, and a quarter turn also fails it because the first edge is then no
    // longer vertical. Without a clip the result does not matter, as clipQuad returns at once and
    // the corners are used as they are.
    const bool axisAligned = pos[0].x == pos[1].x && pos[0].y == pos[3].y && pos[2].x == pos[3].x && pos[1].y == pos[2].y;
    if (clip_ && !axisAligned) {
        // A turned quad inside a mask is cut like any other convex shape.
        std::vector<glm::vec2> points(std::begin(pos), std::end(pos));
        std::vector<glm::vec2> texture(std::begin(uvs), std::end(uvs));
        clipPolygon(points, texture);
        emitPolygon(points, texture, color);
        return;
    }
    if (!clipQuad(pos, uvs)) return;
    const auto base = static_cast<std::uint32_t>(out_->vertices.size());
    for (int i = 0; i < 4; ++i) {
        out_->vertices.push_back({pos[i], uvs[i], color});
        extendBounds(pos[i]);
    }
    scratch_.insert(scratch_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void DrawListBuilder::polygon(const std::vector<glm::vec2>& points, const std::vector<glm::vec2>& uvs, const glm::vec4& color) {
    if (points.size() < 3) return;
    std::vector<glm::vec2> placed(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) placed[i] = applyAffine(toTarget_, points[i]);
    std::vector<glm::vec2> texture = uvs;
    clipPolygon(placed, texture);
    emitPolygon(placed, texture, color);
}

void DrawListBuilder::endElement() {
    current_.indexCount = static_cast<std::uint32_t>(scratch_.size()) - current_.firstIndex;
    // An element that was clipped away entirely is dropped. Its lo_ and hi_ were never set and
    // would still hold the bounds of an earlier element.
    if (current_.indexCount == 0) return;
    current_.bounds = Rect::fromCorners(lo_, hi_);
    // Depth: above every earlier overlapping element, one step higher where the texture
    // differs, so elements of one depth and texture can share a batch.
    int depth = 0;
    // A panel at depth 0 puts its caption at depth 1; a second panel over that caption gets 2, but
    // one beside both gets 0 and can join the first panel's batch. Each element is tested against
    // all earlier ones, so the cost grows with the square of their number.
    for (const Element& earlier : elements_) {
        if (!earlier.bounds.overlaps(current_.bounds)) continue;
        depth = std::max(depth, earlier.depth + (earlier.texture == current_.texture ? 0 : 1));
    }
    current_.depth = depth;
    elements_.push_back(current_);
}

void DrawListBuilder::finish() {
    std::vector<std::size_t> order(elements_.size());
    std::iota(order.begin(), order.end(), 0);
    // Elements of one depth but different textures never overlap, so sorting them by texture
    // cannot change the picture. Those of the same texture may overlap, and the stable sort keeps
    // them in the order they were added.
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const Element& ea = elements_[a];
        const Element& eb = elements_[b];
        if (ea.depth != eb.depth) return ea.depth < eb.depth;
        return ea.texture < eb.texture;
    });
    out_->indices.reserve(scratch_.size());
    for (const std::size_t i : order) {
        const Element& e = elements_[i];
        // A batch may run on across depths while the texture stays the same. Three separate
        // buttons with captions, added as image, text, image, text, image, text, end up as two
        // batches, not six.
        if (out_->batches.empty() || out_->batches.back().texture != e.texture) {
            out_->batches.push_back({e.texture, static_cast<std::uint32_t>(out_->indices.size()), 0});
        }
        out_->indices.insert(out_->indices.end(), scratch_.begin() + e.firstIndex, scratch_.begin() + e.firstIndex + e.indexCount);
        out_->batches.back().indexCount += e.indexCount;
    }
    elements_.clear();
    scratch_.clear();
}

} // namespace engine::ui
