#include "game/rivals/RivalModels.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/equipment/EquipmentData.h"
#include "game/equipment/EquipmentType.h"
#include "game/player/DiverModel.h"
#include "game/rivals/NPCController.h"
#include "game/rivals/NPCShooting.h"

#include <glm/vec4.hpp>

#include <array>
#include <string>

namespace game {

namespace {

// One suit colour per rival kind, in catalog order, each easy to tell from the player's black.
constexpr std::array<glm::vec4, 9> kSuits{{
    {0.75f, 0.16f, 0.14f, 1.0f}, // red
    {0.13f, 0.55f, 0.27f, 1.0f}, // green
    {0.85f, 0.5f, 0.1f, 1.0f},   // orange
    {0.45f, 0.2f, 0.62f, 1.0f},  // purple
    {0.1f, 0.6f, 0.65f, 1.0f},   // teal
    {0.8f, 0.72f, 0.15f, 1.0f},  // yellow
    {0.6f, 0.32f, 0.2f, 1.0f},   // brown
    {0.85f, 0.35f, 0.55f, 1.0f}, // pink
    {0.5f, 0.52f, 0.56f, 1.0f},  // grey
}};

engine::Object* BuildRival(engine::World& world, engine::Object* parent, const std::string& name, glm::vec4 suit) {
    engine::Object* rival = world.create(name, parent);
    auto* mover = rival->addComponent<engine::CharacterMover>();
    mover->radius = 0.35f;
    mover->height = 1.6f;
    mover->rebuild();
    mover->collisionMask = engine::PhysicsLayers::kDefaultRaycastMask;
    engine::Object* seated = BuildSeatedDiver(world, rival, suit);
    engine::Object* swimmer = BuildSwimmingDiver(world, rival, suit);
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
        const glm::vec4 suit = kSuits[i % kSuits.size()];
        templates.add("Models/NPC/" + name,
                      [name, suit](engine::World& world, engine::Object* parent) { return BuildRival(world, parent, name, suit); });
    }
}

} // namespace game
