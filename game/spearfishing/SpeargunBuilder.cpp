/*
 * Equips the diver with a working speargun and draws its aiming display. BuildSpeargun registers
 * the models, adds the Shooting component and hands it to the manager, then fills in what that
 * component refers to: the projectile path, the hand point, the shot sound and the crosshair
 * objects. The crosshair's button feeds the same fire input as the other controls, so a press on
 * it reaches the speargun through KestrowInputs and not by a direct call.
 */
#include "game/spearfishing/SpeargunBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/player/KestrowInputs.h"
#include "game/player/PlayerController.h"
#include "game/sound/SoundManager.h"
#include "game/spearfishing/CatchReports.h"
#include "game/spearfishing/Shooting.h"
#include "game/spearfishing/SpeargunModels.h"
#include "game/ui/InterfaceBuilder.h"

namespace game {

namespace {

using engine::Object;
using engine::World;
using engine::ui::Image;

// With the touch controls, under the screens and popups that cover the game; made after
// the touch controls, so the crosshair's button lies over their look zone.
constexpr int kCrosshairSortingOrder = -1;
// Where the swimmer's right hand holds the grip, the gun pointing ahead.
constexpr glm::vec3 kHandPoint{0.22f, -0.05f, 0.85f};
const glm::vec4 kFreeColor{1.0f, 1.0f, 1.0f, 0.55f};
const glm::vec4 kLockedColor{1.0f, 0.25f, 0.2f, 0.95f};
const glm::vec4 kReloadTrack{0.0f, 0.0f, 0.0f, 0.35f};
const glm::vec4 kReloadFill{0.35f, 0.8f, 1.0f, 0.9f};
constexpr const char* kLineSound = "Sounds/Harpoon/Line";

// Centres a square picture on its parent, so the rings, dots and fill share one middle whatever
// their sizes.
Image* Picture(World& world, Object* parent, const char* name, float size, const char* sprite, glm::vec4 color) {
    auto* rect = ui::Place(world, parent, name, {0.5f, 0.5f}, {0, 0}, {size, size});
    auto* image = rect->object().addComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    // Only the fire button takes the pointer; the look zone under the rest keeps working.
    image->raycastTarget = false;
    return image;
}

engine::audio::AudioSource* Sound(Object* diver, const char* path) {
    auto* source = diver->addComponent<engine::audio::AudioSource>();
    SoundManager::RouteToSoundGroup(*source);
    // With no audio system running the source is still added and returned, only without a clip, so
    // the caller never gets null.
    if (auto* audio = engine::audio::AudioSystem::current()) source->clip = audio->clip(path);
    return source;
}

void BuildCrosshair(World& world, Shooting& shooting, GameManager& manager) {
    Object* root = world.create("Crosshair");
    root->addComponent<engine::ui::Canvas>()->sortingOrder = kCrosshairSortingOrder;

    // Each dot is a child of its ring, so switching the ring on or off takes the dot along.
    Object* free = &Picture(world, root, "Free", 90, "ring", kFreeColor)->object();
    Picture(world, free, "Dot", 10, "circle", kFreeColor);
    Object* locked = &Picture(world, root, "Locked", 120, "ring", kLockedColor)->object();
    Picture(world, locked, "Dot", 16, "circle", kLockedColor);
    ui::Symbol(world, locked, "Mark", "✛", 70)->color = kLockedColor;

    // The crosshair itself fires while locked: a press on it is a press of fire.
    auto* buttonRect = ui::Place(world, root, "Crosshair Button", {0.5f, 0.5f}, {0, 0}, {170, 170});
    auto* buttonImage = buttonRect->object().addComponent<Image>();
    buttonImage->sprite = "circle";
    // Almost fully transparent: the button covers the crosshair as a press area while the ring and
    // mark beneath it stay visible.
    buttonImage->color = {1.0f, 1.0f, 1.0f, 0.01f};
    auto* button = buttonRect->object().addComponent<engine::ui::Button>();
    button->targetGraphic = buttonImage;
    // The handle is copied here, so the manager's inputs must be set before this runs. Holding a
    // handle and not a bare pointer lets a press do nothing once the inputs are gone.
    engine::Handle<Kestrow::KestrowInputs> inputs = manager._input;
    button->onClick.addAuthoredListener([inputs] {
        if (auto* input = inputs.get()) input->FireInput(true);
    });

    Object* reload = &Picture(world, root, "Reloading", 150, "ring", kReloadTrack)->object();
    Image* fill = Picture(world, reload, "Fill", 150, "ring", kReloadFill);
    // The fill lies over a track of the same size and is revealed by angle, so a fillAmount of
    // 0.25 shows a quarter of the ring.
    fill->type = engine::ui::ImageType::Filled;
    fill->fillMethod = engine::ui::FillMethod::Radial360;
    fill->fillAmount = 1;

    shooting.crossHairNotSet = free;
    shooting.crossHairSet = locked;
    shooting.crossHairButton = &buttonRect->object();
    shooting.reloadingPanel = reload;
    shooting.reloadingImg = fill;
    // Only the free ring shows at first; the locked mark, its button and the reload ring wait to
    // be switched on.
    locked->setActive(false);
    buttonRect->object().setActive(false);
    reload->setActive(false);
}

} // namespace

void BuildSpeargun(World& world, GameManager& manager) {
    Object* diver = manager.player.get();
    if (!diver) return;
    SpeargunModels::Register(engine::Engine::current().templates());
    auto* shooting = diver->addComponent<Shooting>();
    manager.Shooting = shooting;
    // The catch reports listen to this component's own event, so Shooting has to be added first.
    diver->addComponent<CatchReports>()->Listen(shooting->fishCatch);
    shooting->projectile = SpeargunModels::kProjectile;
    const PlayerController* dive = manager.playerController.get();
    // Under the swimmer, when there is one, the gun follows the swimmer's own movement; otherwise
    // the hand hangs on the diver, with the same offset.
    Object* hand = world.create("Speargun Hand", dive && dive->swimmer ? dive->swimmer.get() : diver);
    hand->transform().setLocalPosition(kHandPoint);
    shooting->harpoonParent = hand;
    shooting->snd_shoot = Sound(diver, kLineSound);
    BuildCrosshair(world, *shooting, manager);
}

} // namespace game
