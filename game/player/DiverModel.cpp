#include "game/player/DiverModel.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Armature.h"
#include "engine/anim/SkinData.h"
#include "engine/anim/SkinnedMesh.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/DiverAnimations.h"
#include "game/player/SkinnedBody.h"
#include "game/player/SwimmerHeading.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

namespace {

namespace render = engine::render;
using engine::Object;

const glm::vec4 kStripe{0.1f, 0.45f, 0.85f, 1.0f};
const glm::vec4 kSkin{0.86f, 0.66f, 0.52f, 1.0f};
const glm::vec4 kFins{0.98f, 0.82f, 0.1f, 1.0f};
const glm::vec4 kMask{0.55f, 0.8f, 0.95f, 1.0f};
const glm::vec4 kStrap{0.15f, 0.15f, 0.17f, 1.0f};
constexpr float kBlendBand = 0.07f; // how far either side of a joint two bones share a vertex

// A body built piece by piece in the rest pose, each vertex hung on its bones.
class BodyBuilder {
public:
    BodyBuilder(const engine::Skeleton& skeleton, glm::vec4 suitColour)
        : suit(suitColour), skeleton_(skeleton), rest_(skeleton.restModelMatrices()) {}

    const glm::vec4 suit;

    glm::vec3 Joint(const char* bone) const { return glm::vec3(rest_[Index(bone)][3]); }

    // A capsule along a bone from its joint to `to`, sharing the vertices near its own joint
    // with the parent bone so elbows and knees bend smoothly.
    void Limb(const char* bone, const char* parent, glm::vec3 from, glm::vec3 to, float radius, glm::vec4 color) {
        const glm::vec3 axis = to - from;
        const float length = glm::length(axis);
        const glm::vec3 dir = axis / length;
        const auto mesh = render::MeshKit::capsule(radius, length + 2 * radius, 12, color);
        Add(*mesh, Along(from + axis * 0.5f, dir), [&](const glm::vec3& p) {
            const float along = glm::dot(p - from, dir);
            const float shared = std::clamp(0.5f * (1.0f - along / kBlendBand), 0.0f, 1.0f);
            return Weights{{Index(bone), 1.0f - shared}, {Index(parent), shared}};
        });
    }

    // A torso lofted up through rings (height, width, depth), each band of it on the bone
    // whose joint lies below it, blended across the joints.
    void Torso(const std::vector<glm::vec3>& rings, const std::vector<std::pair<const char*, float>>& bands) {
        std::vector<render::LoftRing> loft;
        for (const glm::vec3& r : rings) {
            const bool stripe = r.x > 1.28f && r.x < 1.36f;
            loft.push_back({r.x, r.y, r.z, 0.0f, stripe ? kStripe : suit});
        }
        const auto mesh = render::MeshKit::loft(loft, 16);
        // The loft runs along Z; stand it up along Y.
        const glm::mat4 upright = glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(1, 0, 0));
        Add(*mesh, upright, [&](const glm::vec3& p) {
            for (std::size_t i = 0; i + 1 < bands.size(); ++i) {
                const float joint = bands[i + 1].second;
                if (p.y > joint + kBlendBand) continue;
                const float t = std::clamp((p.y - (joint - kBlendBand)) / (2 * kBlendBand), 0.0f, 1.0f);
                return Weights{{Index(bands[i].first), 1.0f - t}, {Index(bands[i + 1].first), t}};
            }
            return Weights{{Index(bands.back().first), 1.0f}, {Index(bands.back().first), 0.0f}};
        });
    }

    // A rigid piece on one bone.
    void Piece(const char* bone, const render::Mesh& mesh, const glm::mat4& placement) {
        Add(mesh, placement, [&](const glm::vec3&) { return Weights{{Index(bone), 1.0f}, {Index(bone), 0.0f}}; });
    }

    render::MeshPtr mesh = std::make_shared<render::Mesh>("Diver Body");
    std::vector<std::pair<glm::u16vec4, glm::vec4>> influences;

private:
    using Weights = std::pair<std::pair<int, float>, std::pair<int, float>>;

    int Index(const char* bone) const { return std::max(skeleton_.indexOf(bone), 0); }

    static glm::mat4 Along(glm::vec3 centre, glm::vec3 dir) {
        const glm::vec3 up(0, 1, 0);
        const glm::vec3 axis = glm::cross(up, dir);
        const float angle = std::acos(std::clamp(glm::dot(up, dir), -1.0f, 1.0f));
        glm::mat4 m = glm::translate(glm::mat4(1.0f), centre);
        if (glm::length(axis) > 1e-5f) m = glm::rotate(m, angle, glm::normalize(axis));
        else if (dir.y < 0) m = glm::rotate(m, glm::radians(180.0f), glm::vec3(1, 0, 0));
        return m;
    }

    template <typename WeightFn>
    void Add(const render::Mesh& piece, const glm::mat4& placement, WeightFn&& weightOf) {
        const std::size_t first = mesh->vertices.size();
        mesh->append(piece, placement);
        for (std::size_t i = first; i < mesh->vertices.size(); ++i) {
            const auto [a, b] = weightOf(mesh->vertices[i].position);
            influences.push_back({glm::u16vec4(a.first, b.first, 0, 0), glm::vec4(a.second, b.second, 0, 0)});
        }
    }

    const engine::Skeleton& skeleton_;
    std::vector<glm::mat4> rest_;
};

void BuildBody(BodyBuilder& body) {
    body.Torso({{0.86f, 0.3f, 0.2f}, {0.95f, 0.34f, 0.24f}, {1.08f, 0.3f, 0.2f}, {1.2f, 0.29f, 0.19f},
                {1.32f, 0.36f, 0.23f}, {1.44f, 0.4f, 0.24f}, {1.5f, 0.3f, 0.2f}, {1.56f, 0.12f, 0.12f},
                {1.62f, 0.1f, 0.1f}},
               {{"Hips", 0.0f}, {"Spine", 1.12f}, {"Chest", 1.3f}, {"Neck", 1.53f}});
    body.Piece("Head", *render::MeshKit::sphere(0.115f, 16, 12, kSkin),
               glm::scale(glm::translate(glm::mat4(1.0f), body.Joint("Head") + glm::vec3(0, 0.1f, 0)), {1, 1.12f, 1.05f}));
    // A black hood over the back of the head, the mask's glass and strap, a snorkel.
    body.Piece("Head", *render::MeshKit::sphere(0.122f, 16, 12, body.suit),
               glm::translate(glm::mat4(1.0f), body.Joint("Head") + glm::vec3(0, 0.12f, -0.03f)));
    body.Piece("Head", *render::MeshKit::box({0.19f, 0.08f, 0.06f}, kMask),
               glm::translate(glm::mat4(1.0f), body.Joint("Head") + glm::vec3(0, 0.12f, 0.1f)));
    body.Piece("Head", *render::MeshKit::box({0.25f, 0.03f, 0.2f}, kStrap),
               glm::translate(glm::mat4(1.0f), body.Joint("Head") + glm::vec3(0, 0.12f, 0.01f)));
    body.Piece("Head", *render::MeshKit::cylinder(0.014f, 0.34f, 8, kFins),
               glm::translate(glm::mat4(1.0f), body.Joint("Head") + glm::vec3(-0.13f, 0.24f, 0.02f)));
    for (const char* side : {"Left", "Right"}) {
        const std::string s = side;
        const auto bone = [&](const char* part) { return s + part; };
        const glm::vec3 shoulder = body.Joint(bone("UpperArm").c_str());
        const glm::vec3 elbow = body.Joint(bone("LowerArm").c_str());
        const glm::vec3 wrist = body.Joint(bone("Hand").c_str());
        const glm::vec3 hip = body.Joint(bone("UpperLeg").c_str());
        const glm::vec3 knee = body.Joint(bone("LowerLeg").c_str());
        const glm::vec3 ankle = body.Joint(bone("Foot").c_str());
        const glm::vec3 out = glm::normalize(wrist - elbow);
        body.Limb(bone("UpperArm").c_str(), "Chest", shoulder, elbow, 0.058f, body.suit);
        body.Limb(bone("LowerArm").c_str(), bone("UpperArm").c_str(), elbow, wrist, 0.048f, body.suit);
        body.Piece(bone("Hand").c_str(), *render::MeshKit::box({0.13f, 0.04f, 0.08f}, kStrap),
                   glm::translate(glm::mat4(1.0f), wrist + out * 0.07f));
        body.Limb(bone("UpperLeg").c_str(), "Hips", hip, knee, 0.082f, body.suit);
        body.Limb(bone("LowerLeg").c_str(), bone("UpperLeg").c_str(), knee, ankle, 0.062f, body.suit);
        // A stripe down the thigh.
        body.Piece(bone("UpperLeg").c_str(), *render::MeshKit::box({0.02f, 0.3f, 0.05f}, kStripe),
                   glm::translate(glm::mat4(1.0f), (hip + knee) * 0.5f + glm::vec3(out.x * 0.075f, 0, 0)));
        // A foot pocket and a long blade reaching forward from the toes.
        body.Piece(bone("Foot").c_str(), *render::MeshKit::box({0.1f, 0.07f, 0.22f}, kStrap),
                   glm::translate(glm::mat4(1.0f), ankle + glm::vec3(0, -0.03f, 0.07f)));
        body.Piece(bone("Foot").c_str(), *render::MeshKit::box({0.17f, 0.012f, 0.55f}, kFins),
                   glm::translate(glm::mat4(1.0f), ankle + glm::vec3(0, -0.05f, 0.42f)));
    }
}

// One figure: an armature, its animator and the skinned body drawn at the armature.
Object* Figure(engine::World& world, Object* parent, const char* name,
               std::shared_ptr<const engine::AnimatorController> controller, glm::vec3 position, glm::vec3 euler,
               glm::vec4 suit) {
    Object* root = world.create(name, parent);
    root->transform().setLocalPosition(position);
    root->transform().setLocalEulerAngles(euler);
    const auto skeleton = engine::makeHumanoidSkeleton(1.8f);
    auto* armature = root->addComponent<engine::Armature>();
    armature->build(skeleton);

    BodyBuilder body(*skeleton, suit);
    BuildBody(body);
    auto skin = std::make_shared<engine::SkinData>(body.mesh->vertices.size());
    for (std::size_t i = 0; i < body.influences.size(); ++i) {
        const auto& [joints, weights] = body.influences[i];
        skin->setInfluences(i, {{joints[0], weights[0]}, {joints[1], weights[1]}});
    }
    skin->bindToRestPose(*skeleton);

    auto* skinned = root->addComponent<engine::SkinnedMesh>();
    skinned->armature = armature;
    skinned->skin = skin;
    auto* bender = root->addComponent<SkinnedBody>();
    bender->skinned = skinned;
    bender->bind = body.mesh->vertices;
    bender->mesh = body.mesh;
    auto material = render::makeMaterial("Standard");
    material->setFloat("_Glossiness", 0.35f);
    root->addComponent<render::MeshRenderer>(body.mesh, material);

    auto* animator = root->addComponent<engine::Animator>();
    animator->setController(std::move(controller));
    return root;
}

} // namespace

Object* BuildSeatedDiver(engine::World& world, Object* parent, glm::vec4 suit) {
    // Sitting on the deck, which lies a little over the diver's origin.
    return Figure(world, parent, "Diver Model", DiverAnimations::Boat(), {0, -0.68f, 0}, {0, 0, 0}, suit);
}

Object* BuildSwimmingDiver(engine::World& world, Object* parent, glm::vec4 suit) {
    // A pivot on the diver's origin that turns the figure to its heading.
    Object* pivot = world.create("Swimmer Model", parent);
    pivot->addComponent<SwimmerHeading>();
    // Lying face down along +Z, the chest near the diver's origin.
    Figure(world, pivot, "Swimmer Figure", DiverAnimations::Swim(), {0, 0, -1.25f}, {90, 0, 0}, suit);
    return pivot;
}

} // namespace game
