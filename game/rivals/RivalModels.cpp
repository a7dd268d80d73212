#include "game/rivals/RivalModels.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/equipment/EquipmentCategory.h"
#include "game/equipment/EquipmentData.h"
#include "game/equipment/EquipmentType.h"
#include "game/player/DiverModel.h"
#include "game/rivals/NPCController.h"
#include "game/rivals/NPCShooting.h"

#include <array>
#include <string>

namespace game {

namespace {

// A rival wears a kit of its own from the diver's wardrobe, a different tier in each category
// for each kind, so the three in a lake are easy to tell apart and from the player.
constexpr std::array<EquipmentCategory, 4> kKitCategories{EquipmentCategory::WetSuits, EquipmentCategory::Fins,
                                                          EquipmentCategory::Masks, EquipmentCategory::Aqualungs};

// The figures are built with every clothing model hidden but the bare body, and a rival's
// wardrobe is never bound to an equipment tree, so its kit is simply switched on.
void Dress(engine::Object* clothes, std::size_t kind) {
    if (!clothes) return;
    const auto& categories = EquipmentData::Categories();
    for (std::size_t c = 0; c < kKitCategories.size(); ++c) {
        const auto found = categories.find(kKitCategories[c]);
        if (found == categories.end() || found->second.empty()) continue;
        const EquipmentType piece = found->second[(kind + 2 * c) % found->second.size()];
        if (engine::Object* model = clothes->findChild(EquipmentTypeName(piece))) model->setActive(true);
        if (kKitCategories[c] == EquipmentCategory::WetSuits) {
            if (engine::Object* bare = clothes->findChild(EquipmentTypeName(EquipmentType::NakedBody))) bare->setActive(false);
        }
    }
}

engine::Object* BuildRival(engine::World& world, engine::Object* parent, const std::string& name, std::size_t kind) {
    engine::Object* rival = world.create(name, parent);
    auto* mover = rival->addComponent<engine::CharacterMover>();
    mover->radius = 0.35f;
    mover->height = 1.6f;
    mover->rebuild();
    mover->collisionMask = engine::PhysicsLayers::kDefaultRaycastMask;
    engine::Object* seated = BuildSeatedDiver(world, rival);
    engine::Object* swimmer = BuildSwimmingDiver(world, rival);
    Dress(seated->findChild("Clothes"), kind);
    Dress(swimmer->findChild("Swimmer Figure/Clothes"), kind);
    swimmer->setActive(false);
    engine::Object* splash = world.create("Dive Splash", rival);
    auto* sound = splash->addComponent<engine::audio::AudioSource>();
    if (auto* audio = engine::audio::AudioSystem::current()) sound->clip = audio->clip("SoundManager/Sounds/drop_to_water1");
    auto* controller = rival->addComponent<NPCController>();
    controller->character = mover;
    controller->animator = seated->getComponent<engine::Animator>();
    controller->seatedFigure = seated;
    controller->swimFigure = swimmer;
    sound->volume = 0.6f;
    controller->diveToWater = sound;
    auto* shooting = rival->addComponent<NPCShooting>();
    shooting->_animator = swimmer->getComponentInChildren<engine::Animator>(true);
    engine::Object* shot = world.create("Shot Sound", rival);
    auto* shotSound = shot->addComponent<engine::audio::AudioSource>();
    if (auto* audio = engine::audio::AudioSystem::current()) shotSound->clip = audio->clip("SoundManager/Sounds/DM-CGS-49");
    // Somebody else's gun, further off than the player's own.
    shotSound->volume = 0.3f;
    shooting->snd_shoot = shotSound;
    return rival;
}

} // namespace

void RivalModels::Register(engine::Templates& templates) {
    const auto& categories = EquipmentData::Categories();
    const auto npc = categories.find(EquipmentCategory::NPC);
    if (npc == categories.end()) return;
    for (std::size_t i = 0; i < npc->second.size(); ++i) {
        const std::string name(EquipmentTypeName(npc->second[i]));
        templates.add("Models/NPC/" + name,
                      [name, i](engine::World& world, engine::Object* parent) { return BuildRival(world, parent, name, i); });
    }
}

} // namespace game
