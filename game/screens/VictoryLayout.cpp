/*
 * Builds the victory screen and stores in VictoryView the parts it fills, listens to and moves.
 * The light, the coins, the figure and the claims sit inside the frame, while the crown is placed
 * beside it under the content, because the view slides the frame along x and the crown along y
 * separately. The content is left hidden at the end.
 */
#include "engine/ui/LayoutGroup.h"
#include "game/screens/ScreenLayoutParts.h"
#include "game/screens/ScreenLayouts.h"
#include "game/screens/VictoryView.h"
#include "game/ui/InterfaceBuilder.h"

namespace game {

using namespace engine::ui;
using namespace game::ui;
using namespace game::screens;

namespace {

constexpr glm::vec2 kVictoryFrameSize{1000, 620};
constexpr glm::vec2 kClaimButtonSize{400, 110};
constexpr glm::vec4 kLightRayColour{1.0f, 0.88f, 0.45f, 0.16f};
constexpr int kLightRays = 6;

// A burst of soft rays behind the coins; the view turns it.
RectTransform* TurningLight(engine::World& world, engine::Object* frame) {
    RectTransform* light = Place(world, frame, "ImageEffect", {0.5f, 0.5f}, {0, 60}, {440, 440});
    for (int i = 0; i < kLightRays; ++i) {
        RectTransform* ray = Place(world, &light->object(), "Ray", {0.5f, 0.5f}, {0, 0}, {440, 56});
        Panel(ray, kLightRayColour)->raycastTarget = false;
        // Each ray is a bar through the centre, so half a turn is enough: 180 / 6 gives steps of
        // 30 degrees, from 0 to 150, and the six bars show twelve arms.
        ray->object().transform().setLocalEulerAngles({0, 0, 180.0f / kLightRays * static_cast<float>(i)});
    }
    return light;
}

} // namespace

void BuildVictoryView(engine::World& world, engine::Object& registry) {
    const auto [victory, content, frame] = MakeScreen<VictoryView>(world, registry, "Victory", kVictoryFrameSize);
    victory->Frame = frame;
    PanelTitle(world, frame, "Congratulations", 800);
    victory->ImageEffect = TurningLight(world, &frame->object());
    victory->moneyIco = &Picture(world, &frame->object(), "moneyIco", {0.5f, 0.5f}, {0, 70}, {200, 200}, kGoldPicture)->object();
    RectTransform* figure = Place(world, &frame->object(), "moneyCount", {0.5f, 0.5f}, {0, -90}, {500, 100});
    victory->moneyCount = Label(world, &figure->object(), "Text", 84, Alignment::MiddleCenter, 4);
    victory->moneyCount->bold = true;
    victory->moneyCount->color = kGoldText;

    // The claims side by side; with the double hidden the single one sits in the middle.
    RectTransform* buttons = Place(world, &frame->object(), "Buttons", {0.5f, 0}, {0, 40}, {2 * kClaimButtonSize.x + 40, kClaimButtonSize.y});
    auto* row = buttons->object().addComponent<HorizontalLayoutGroup>();
    // The same 40 is part of the row's width, 2 × 400 + 40 = 840, which holds both claims exactly;
    // change the two together.
    row->spacing = 40;
    row->childAlignment = Alignment::MiddleCenter;
    // The view listens to the Button component, so it is fetched from the object that
    // CaptionButton made.
    victory->btnClaim = CaptionButton(world, &buttons->object(), "btnClaim", "Claim", {0, 1}, {0, 0}, kClaimButtonSize, {}, kSellColour)
                            ->object()
                            .getComponent<Button>();
    victory->btnX2Claim = CaptionButton(world, &buttons->object(), "btnX2Claim", "Claim x2", {0, 1}, {0, 0}, kClaimButtonSize, {}, kButtonColour)
                              ->object()
                              .getComponent<Button>();

    // The height follows the frame: 620 / 2 + 60 = 370 above the centre, which is 60 past the
    // frame's top edge. VictoryView takes this as the crown's rest position.
    RectTransform* crown = Place(world, content, "Crown", {0.5f, 0.5f}, {0, kVictoryFrameSize.y / 2 + 60}, {260, 160});
    Symbol(world, &crown->object(), "Sign", "♛", 150)->color = kGoldText;
    // Two fields differ in the first letter's case: Crown is the rectangle that the view slides,
    // crown the object that holds it.
    victory->Crown = crown;
    victory->crown = &crown->object();
    content->setActive(false);
}

} // namespace game
