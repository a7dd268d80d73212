/*
 * Draws a fish as layers of filled shapes, later fills covering earlier ones. PaintFish first
 * measures the silhouette with Extent, then builds a FishFrame from that box to carry all later
 * coordinates into the icon. The tail and fin corner lists serve both measuring and painting, so
 * the fit follows a change to them. Outline and BodyColour share one Profile, which keeps the
 * shading aligned with the body's edge. Tail and dorsal fins go down before the body, which covers
 * their roots; jaws and eyes come last.
 */
#include "game/icons/FishIcon.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace game::icons {

namespace {

using Build = FishLook::Build;

const Colour kEyeWhite{0.95f, 0.95f, 0.9f, 1.0f};
const Colour kToothWhite{0.97f, 0.97f, 0.94f, 1.0f};
const Colour kGullet{0.45f, 0.08f, 0.08f, 1.0f};

// The fish in its own units (one body length; z toward the snout, y up) fitted into the icon.
class FishFrame {
public:
    FishFrame(glm::vec2 low, glm::vec2 high) : centre_((low + high) * 0.5f) {
        // One scale for both axes, taken from the longer side, keeps the proportions and leaves a
        // margin of 0.07 at each end of that side. The box must not be empty, since its size is
        // the divisor.
        scale_ = 0.86f / std::max(high.x - low.x, high.y - low.y);
    }
    // The y term is subtracted because icon y grows downward. toFish is the exact inverse, so the
    // two must change together.
    glm::vec2 toIcon(glm::vec2 fish) const { return {0.5f + (fish.x - centre_.x) * scale_, 0.5f - (fish.y - centre_.y) * scale_}; }
    glm::vec2 toFish(glm::vec2 icon) const { return {centre_.x + (icon.x - 0.5f) / scale_, centre_.y - (icon.y - 0.5f) / scale_}; }
    // Lengths such as radii are scaled but not shifted or flipped.
    float length(float fish) const { return fish * scale_; }
    Shape polygon(const std::vector<glm::vec2>& fishCorners) const {
        std::vector<glm::vec2> corners;
        for (const glm::vec2& c : fishCorners) corners.push_back(toIcon(c));
        return Polygon(std::move(corners));
    }

private:
    glm::vec2 centre_;
    float scale_ = 1.0f;
};

// The body along its length: where its middle is and how far its edge lies from it. A ray's
// "height" seen from above is its span.
struct Profile {
    const FishLook& look;
    float depth() const { return look.build == Build::Flat ? look.width : look.height; }
    // Maps z from -0.4..0.4 to 0..1 along the body, so z = 0.2 gives 0.75. The clamp keeps section
    // lookups off the very ends.
    static float tAt(float z) { return glm::clamp(z / 0.8f + 0.5f, 0.02f, 0.98f); }
    // A shark's midline is level at t = 0.7, sinks to about -0.027 at the tail and rises to about
    // 0.011 at the snout; other builds are straight.
    float middle(float z) const { return look.build == Build::Shark ? (tAt(z) - 0.7f) * 0.04f : 0.0f; }
    // The floor of 0.06 keeps the half depth above zero for a positive depth, which BodyColour
    // needs because it divides by this value.
    float half(float z) const { return 0.5f * depth() * std::max(FishModels::SectionScale(look.build, tAt(z)), 0.06f); }
};

std::vector<glm::vec2> Outline(const Profile& body) {
    constexpr int kSteps = 24;
    std::vector<glm::vec2> top, bottom;
    for (int i = 0; i <= kSteps; ++i) {
        // Inverts tAt: the steps run from t = 0.02 to 0.98, so z goes from -0.384 to 0.384.
        const float z = (0.02f + 0.96f * i / kSteps - 0.5f) * 0.8f;
        top.push_back({z, body.middle(z) + body.half(z)});
        bottom.push_back({z, body.middle(z) - body.half(z)});
    }
    // One extra point closes each end. The bottom edge is appended in reverse so that the corners
    // run once around the body without crossing.
    std::vector<glm::vec2> outline{{-0.395f, body.middle(-0.4f)}};
    outline.insert(outline.end(), top.begin(), top.end());
    outline.push_back({0.405f, body.middle(0.4f)});
    outline.insert(outline.end(), bottom.rbegin(), bottom.rend());
    return outline;
}

std::vector<glm::vec2> TailCorners(const FishLook& look) {
    const float H = look.height;
    // The shark's upper tail lobe rises 1.1 heights while the lower drops 0.55; the other tail is
    // symmetrical.
    if (look.build == Build::Shark) return {{-0.37f, 0.02f}, {-0.65f, 0.02f + 1.1f * H}, {-0.51f, 0.02f + 0.2f * H}, {-0.55f, 0.02f - 0.55f * H}};
    return {{-0.37f, 0.0f}, {-0.61f, 0.75f * H}, {-0.51f, 0.0f}, {-0.61f, -0.75f * H}};
}

std::vector<std::vector<glm::vec2>> DorsalFins(const FishLook& look) {
    if (look.dorsal <= 0 || look.build == Build::Flat) return {};
    const float top = look.height * 0.42f;
    std::vector<std::vector<glm::vec2>> fins;
    if (look.spiky) {
        for (int i = 0; i < 7; ++i) {
            // Seven spines start at z = 0.2 and end at -0.22. Each base is 0.06 wide at a spacing
            // of 0.07, and each tip leans back toward the tail.
            const float z = 0.2f - i * 0.07f;
            fins.push_back({{z + 0.03f, top * 0.8f}, {z - 0.03f, top * 0.8f}, {z - 0.06f, top + look.dorsal}});
        }
        return fins;
    }
    const bool shark = look.build == Build::Shark;
    const float z0 = shark ? 0.1f : 0.12f, base = shark ? 0.16f : 0.32f;
    fins.push_back({{z0, top * 0.85f}, {z0 - base, top * 0.85f}, {z0 - base * 1.3f, top + look.dorsal}});
    return fins;
}

// The picture's extent in fish units, fins and tail included.
void Extent(const FishLook& look, glm::vec2& low, glm::vec2& high) {
    low = {-0.4f, -0.5f * Profile{look}.depth()};
    high = {0.42f, 0.5f * Profile{look}.depth()};
    // A flat fish contributes just the end of its whip, because PaintFish does not draw
    // TailCorners for it.
    std::vector<glm::vec2> points = look.build == Build::Flat ? std::vector<glm::vec2>{{-1.1f, 0.0f}} : TailCorners(look);
    for (const auto& fin : DorsalFins(look)) points.insert(points.end(), fin.begin(), fin.end());
    // The jaw hangs below the head, so its chin plus 0.04 of room must count. The depth expression
    // has to stay equal to the one in PaintJaws.
    if (look.predator) points.push_back({0.43f, Profile{look}.middle(0.4f) - std::max(0.3f * look.height, 0.08f) - 0.04f});
    for (const glm::vec2& p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
}

Colour BodyColour(const FishLook& look, const Profile& body, glm::vec2 at) {
    // Position across the body: -1 at the lower edge, 0 on the midline, 1 at the upper edge.
    const float across = glm::clamp((at.y - body.middle(at.x)) / body.half(at.x), -1.0f, 1.0f);
    if (look.build == Build::Flat) {
        // Seen from above: the back darkest along the spine, lighter toward the wing tips.
        return glm::mix(look.back, glm::mix(look.back, look.belly, 0.3f), across * across);
    }
    // The blend is pure belly below about -0.31 and pure back above 0.31, with the change between
    // them.
    Colour c = glm::mix(look.belly, look.back, glm::clamp(across * 1.6f + 0.5f, 0.0f, 1.0f));
    if (look.stripes > 0) {
        // Stripes alternate with plain gaps. Three stripes give bands about 0.114 long, so x =
        // -0.2 falls in band 1 and is tinted. The limit of -0.4 leaves the belly unstriped.
        const float bandWidth = 0.8f / (look.stripes * 2 + 1);
        const int band = static_cast<int>(std::floor((at.x + 0.4f) / bandWidth));
        if (band % 2 == 1 && across > -0.4f) c = glm::mix(c, look.accent, 0.75f);
    }
    // Round flanks: darker toward the edges, a sheen along the upper side.
    const float light = 0.78f + 0.26f * (1.0f - across * across) + 0.1f * std::exp(-std::pow((across - 0.4f) / 0.2f, 2.0f));
    // The factor is about 1.10 at across = 0.4 and falls to 0.78 at both edges.
    return Shade(c, light);
}

// An open jaw at the snout, drawn over the body so it shows even on a slim head.
void PaintJaws(IconCanvas& canvas, const FishFrame& frame, const Profile& body) {
    const float depth = std::max(0.3f * body.look.height, 0.08f);
    const float middle = body.middle(0.4f);
    const glm::vec2 lip{0.43f, middle - 0.1f * depth}, hinge{0.27f, middle - 0.4f * depth}, chin{0.41f, middle - depth};
    canvas.fill(frame.polygon({lip, hinge, chin}), kGullet);
    constexpr float kTooth = 0.045f, kHalfWidth = 0.015f;
    // The root is the middle of the tooth's base, and the sign of reach sets the direction:
    // negative hangs down, positive points up.
    const auto fang = [&](glm::vec2 root, float reach) {
        canvas.fill(frame.polygon({root + glm::vec2(-kHalfWidth, 0), root + glm::vec2(kHalfWidth, 0), root + glm::vec2(0, reach)}), kToothWhite);
    };
    // Fangs hang from the upper lip and rise from the lower jaw.
    for (int i = 0; i < 3; ++i) fang(glm::mix(hinge, lip, 0.3f + 0.25f * i), -kTooth);
    for (int i = 0; i < 2; ++i) fang(glm::mix(hinge, chin, 0.4f + 0.3f * i), kTooth * 0.8f);
}

void PaintEyes(IconCanvas& canvas, const FishFrame& frame, const FishLook& look) {
    // Smaller fish get relatively larger eyes: a length of 0.5 gives 0.07, while from about 1.1
    // upward the radius stays at 0.032. The length must not be zero.
    const float radius = std::max(std::max(0.025f, 0.035f / look.length), 0.032f);
    const Colour iris = look.predator ? Colour(0.9f, 0.08f, 0.05f, 1.0f) : Colour(0.05f, 0.05f, 0.06f, 1.0f);
    std::vector<glm::vec2> eyes;
    // Seen from above, both eyes show, mirrored across the spine.
    if (look.build == Build::Flat) eyes = {{0.28f, 0.1f * look.width}, {0.28f, -0.1f * look.width}};
    else eyes = {{0.31f, 0.12f * look.height}};
    for (const glm::vec2& eye : eyes) {
        const glm::vec2 at = frame.toIcon(eye);
        canvas.fill(Circle(at, frame.length(radius * 1.3f)), kEyeWhite);
        // The pupil sits slightly toward the snout inside the white. The glint that follows is
        // moved up, which is a negative y in the icon.
        canvas.fill(Circle(at + glm::vec2(frame.length(radius * 0.15f), 0), frame.length(radius * 0.8f)), iris);
        canvas.fill(Circle(at + glm::vec2(frame.length(radius * 0.35f), -frame.length(radius * 0.3f)), frame.length(radius * 0.25f)), kEyeWhite);
    }
}

} // namespace

void PaintFish(IconCanvas& canvas, const FishLook& look) {
    glm::vec2 low, high;
    Extent(look, low, high);
    const FishFrame frame(low, high);
    const Profile body{look};
    const Colour finColour = glm::mix(look.back, look.accent, 0.5f);

    if (look.build == Build::Flat) {
        // A whip of a tail with a barb.
        canvas.fill(Capsule(frame.toIcon({-0.35f, 0.0f}), frame.toIcon({-1.08f, 0.0f}), frame.length(0.012f)), look.accent);
        canvas.fill(frame.polygon({{-0.62f, 0.0f}, {-0.7f, 0.03f}, {-0.74f, 0.0f}}), look.accent);
    } else {
        canvas.fill(frame.polygon(TailCorners(look)), glm::mix(look.back, look.accent, 0.4f));
    }
    const auto fins = DorsalFins(look);
    for (std::size_t i = 0; i < fins.size(); ++i) {
        // Spines alternate between accent and belly colours, starting with accent; a single fin
        // uses the blended colour.
        const Colour colour = !look.spiky ? finColour : (i % 2 ? look.belly : look.accent);
        canvas.fill(frame.polygon(fins[i]), colour);
    }
    // The canvas passes icon points to the painter, while BodyColour works in fish units, hence
    // the conversion back.
    canvas.fill(frame.polygon(Outline(body)), [&](glm::vec2 p) { return BodyColour(look, body, frame.toFish(p)); });
    if (look.build != Build::Flat) {
        const float H = look.height;
        const float reach = look.build == Build::Shark ? 0.12f : 0.03f;
        canvas.fill(frame.polygon({{0.17f, -0.18f * H}, {0.06f, -0.22f * H}, {-0.03f, -0.45f * H - reach}}), Colour(glm::vec3(look.accent), 0.9f));
        // The gill cover's edge behind the eye.
        const Colour gill = Colour(glm::vec3(Shade(look.back, 0.5f)), 0.45f);
        const float z = 0.25f;
        canvas.fill(Capsule(frame.toIcon({z, 0.28f * H}), frame.toIcon({z - 0.025f, 0.0f}), frame.length(0.006f)), gill);
        canvas.fill(Capsule(frame.toIcon({z - 0.025f, 0.0f}), frame.toIcon({z, -0.26f * H}), frame.length(0.006f)), gill);
    }
    if (look.predator && look.build != Build::Flat) PaintJaws(canvas, frame, body);
    PaintEyes(canvas, frame, look);
}

} // namespace game::icons
