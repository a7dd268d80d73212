#include "game/player/DiverModel.h"

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshRenderer.h"

#include <string>

namespace game {

namespace {

namespace render = engine::render;
using engine::Object;

const glm::vec4 kSuit{0.08f, 0.09f, 0.12f, 1.0f};
const glm::vec4 kStripe{0.1f, 0.45f, 0.85f, 1.0f};
const glm::vec4 kSkin{0.86f, 0.66f, 0.52f, 1.0f};
const glm::vec4 kFins{0.98f, 0.82f, 0.1f, 1.0f};
const glm::vec4 kMask{0.55f, 0.8f, 0.95f, 1.0f};

struct Part {
    const char* name;
    render::MeshPtr mesh;
    glm::vec3 position;
    glm::vec3 euler;
};

Object* Figure(engine::World& world, Object* parent, const char* name, const std::vector<Part>& parts) {
    Object* root = world.create(name, parent);
    auto material = render::makeMaterial("Standard");
    material->setFloat("_Glossiness", 0.3f);
    for (const Part& part : parts) {
        Object* piece = world.create(part.name, root);
        piece->addComponent<render::MeshRenderer>(part.mesh, material);
        piece->transform().setLocalPosition(part.position);
        piece->transform().setLocalEulerAngles(part.euler);
    }
    return root;
}

render::MeshPtr Limb(float length) { return render::MeshKit::capsule(0.075f, length, 10, kSuit); }
render::MeshPtr Head() { return render::MeshKit::sphere(0.13f, 14, 10, kSkin); }
render::MeshPtr Mask() { return render::MeshKit::box({0.2f, 0.08f, 0.05f}, kMask); }
render::MeshPtr Fin() { return render::MeshKit::box({0.16f, 0.02f, 0.42f}, kFins); }

} // namespace

Object* BuildSeatedDiver(engine::World& world, Object* parent) {
    return Figure(world, parent, "Diver Model",
                  {
                      {"Torso", render::MeshKit::capsule(0.17f, 0.7f, 14, kSuit), {0, 0.05f, 0}, {0, 0, 0}},
                      {"Stripe", render::MeshKit::box({0.36f, 0.05f, 0.3f}, kStripe), {0, 0.1f, 0}, {0, 0, 0}},
                      {"Head", Head(), {0, 0.55f, 0}, {0, 0, 0}},
                      {"Mask", Mask(), {0, 0.57f, 0.12f}, {0, 0, 0}},
                      {"Thigh L", Limb(0.45f), {-0.1f, -0.3f, 0.2f}, {90, 0, 0}},
                      {"Thigh R", Limb(0.45f), {0.1f, -0.3f, 0.2f}, {90, 0, 0}},
                      {"Shin L", Limb(0.45f), {-0.1f, -0.52f, 0.42f}, {0, 0, 0}},
                      {"Shin R", Limb(0.45f), {0.1f, -0.52f, 0.42f}, {0, 0, 0}},
                      {"Fin L", Fin(), {-0.1f, -0.76f, 0.58f}, {0, 0, 0}},
                      {"Fin R", Fin(), {0.1f, -0.76f, 0.58f}, {0, 0, 0}},
                      {"Arm L", Limb(0.55f), {-0.24f, 0.05f, 0.08f}, {-20, 0, 10}},
                      {"Arm R", Limb(0.55f), {0.24f, 0.05f, 0.08f}, {-20, 0, -10}},
                  });
}

Object* BuildSwimmingDiver(engine::World& world, Object* parent) {
    return Figure(world, parent, "Swimmer Model",
                  {
                      {"Torso", render::MeshKit::capsule(0.17f, 0.75f, 14, kSuit), {0, 0, 0}, {90, 0, 0}},
                      {"Stripe", render::MeshKit::box({0.36f, 0.3f, 0.05f}, kStripe), {0, 0.02f, 0.05f}, {0, 0, 0}},
                      {"Head", Head(), {0, 0.04f, 0.5f}, {0, 0, 0}},
                      {"Mask", Mask(), {0, 0.02f, 0.62f}, {0, 0, 0}},
                      {"Leg L", Limb(0.9f), {-0.1f, 0, -0.75f}, {90, 0, 0}},
                      {"Leg R", Limb(0.9f), {0.1f, 0, -0.75f}, {90, 0, 0}},
                      {"Fin L", Fin(), {-0.1f, 0, -1.35f}, {0, 0, 0}},
                      {"Fin R", Fin(), {0.1f, 0, -1.35f}, {0, 0, 0}},
                      {"Arm L", Limb(0.6f), {-0.22f, 0, 0.55f}, {90, -12, 0}},
                      {"Arm R", Limb(0.6f), {0.22f, 0, 0.55f}, {90, 12, 0}},
                  });
}

} // namespace game
