#include "game/player/DiverModel.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Armature.h"
#include "engine/anim/SkinnedMesh.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/ClothesController.h"
#include "game/player/DiverAnimations.h"
#include "game/player/DiverOutfit.h"
#include "game/player/PlayersAreaComponent.h"
#include "game/player/SkinnedBody.h"
#include "game/player/SwimmerHeading.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

namespace {

namespace render = engine::render;
using engine::Object;

// Every figure is the same 1.8 m humanoid, so its skeleton and the wardrobe modelled on it are
// built once; each figure bends copies of the wardrobe's meshes.
struct Wardrobe {
    std::shared_ptr<const engine::Skeleton> skeleton;
    std::vector<OutfitModel> models;
};

const Wardrobe& SharedWardrobe() {
    static const Wardrobe wardrobe = [] {
        std::shared_ptr<const engine::Skeleton> skeleton = engine::makeHumanoidSkeleton(1.8f);
        std::vector<OutfitModel> models = BuildDiverOutfit(*skeleton);
        return Wardrobe{std::move(skeleton), std::move(models)};
    }();
    return wardrobe;
}

render::MeshPtr OwnCopy(const render::Mesh& shared) {
    auto mesh = std::make_shared<render::Mesh>(shared.name());
    mesh->vertices = shared.vertices;
    mesh->indices = shared.indices;
    return mesh;
}

// One figure: an armature, its animator and its wardrobe of skinned models drawn at the
// armature, each one object named by its kind under "Clothes".
Object* Figure(engine::World& world, Object* parent, const char* name,
               std::shared_ptr<const engine::AnimatorController> controller, glm::vec3 position, glm::vec3 euler) {
    Object* root = world.create(name, parent);
    root->transform().setLocalPosition(position);
    root->transform().setLocalEulerAngles(euler);
    const Wardrobe& wardrobe = SharedWardrobe();
    auto* armature = root->addComponent<engine::Armature>();
    armature->build(wardrobe.skeleton);
    auto material = render::makeMaterial("Standard");
    material->setFloat("_Glossiness", 0.35f);

    // One pose palette for every piece: all are bound to the same rest pose.
    auto* pose = root->addComponent<engine::SkinnedMesh>();
    pose->armature = armature;
    // The wardrobe under one object, the bare body showing until the clothes are put on.
    Object* clothes = world.create("Clothes", root);
    for (const OutfitModel& model : wardrobe.models) {
        if (!pose->skin) pose->skin = model.skin;
        render::MeshPtr mesh = OwnCopy(*model.mesh);
        Object* piece = world.create(std::string(EquipmentTypeName(model.kind)), clothes);
        auto* bender = piece->addComponent<SkinnedBody>();
        bender->skinned = pose;
        bender->weights = model.skin;
        bender->bind = mesh->vertices;
        bender->mesh = mesh;
        piece->addComponent<render::MeshRenderer>(mesh, material);
        piece->setActive(model.kind == EquipmentType::NakedBody);
    }
    clothes->addComponent<ClothesController>();

    auto* animator = root->addComponent<engine::Animator>();
    animator->setController(std::move(controller));
    return root;
}

} // namespace

Object* BuildSeatedDiver(engine::World& world, Object* parent) {
    // Sitting on the deck, which lies a little over the diver's origin.
    return Figure(world, parent, "Diver Model", DiverAnimations::Boat(), {0, -0.68f, 0}, {0, 0, 0});
}

Object* BuildSwimmingDiver(engine::World& world, Object* parent) {
    // A pivot on the diver's origin that turns the figure to its heading.
    Object* pivot = world.create("Swimmer Model", parent);
    pivot->addComponent<SwimmerHeading>();
    // Lying face down along +Z, the chest near the diver's origin.
    Object* figure = Figure(world, pivot, "Swimmer Figure", DiverAnimations::Swim(), {0, 0, -1.25f}, {90, 0, 0});
    // Rivals' spears hit the swimmer's body.
    figure->addComponent<PlayersAreaComponent>();
    return pivot;
}

} // namespace game
