/*
 * Builds the lakes screen: title, purse, close button, a two-column grid of twelve rows and a
 * quick travel button. Unlike a list made from a template, the rows are created here once, and the
 * screen later fills or hides them. LakeRow attaches a LakesItemUI to each row and hands it the
 * parts to drive. The colours given here are those of a locked row, which LakesItemUI stores at
 * its first Init and returns to afterwards.
 */
#include "engine/ui/LayoutGroup.h"
#include "game/screens/LakesItemUI.h"
#include "game/screens/LakesUI.h"
#include "game/screens/ScreenLayoutParts.h"
#include "game/screens/ScreenLayouts.h"
#include "game/ui/InterfaceBuilder.h"

#include <cstdio>
#include <string>

namespace game {

using namespace engine::ui;
using namespace game::ui;
using namespace game::screens;

namespace {

// Fixed number of rows; LakesUI logs a warning when it differs from the number of locations and
// hides the surplus rows.
constexpr int kLakeRows = 12;
constexpr glm::vec2 kLakeRowSize{820, 108};
constexpr glm::vec4 kLockedRow{0.22f, 0.28f, 0.33f, 1.0f};
constexpr glm::vec4 kLockedSides{0.30f, 0.36f, 0.42f, 1.0f};
constexpr glm::vec4 kLockedText{0.62f, 0.68f, 0.72f, 1.0f};
constexpr glm::vec4 kDarkText{0.05f, 0.17f, 0.27f, 1.0f};

// The three marks of a row are placed at the same spot on its right edge, so the row shows them
// one at a time or lets them overlap. They ignore the pointer, which leaves presses to the row's
// button.
engine::Object* Mark(engine::World& world, engine::Object* row, const std::string& name, const char* sign, glm::vec4 colour) {
    RectTransform* rect = Place(world, row, name, {1, 0.5f}, {-14, 0}, {76, 76});
    auto* disc = rect->object().addComponent<Image>();
    disc->sprite = "circle";
    disc->color = colour;
    disc->raycastTarget = false;
    Symbol(world, &rect->object(), "Sign", sign, 44)->bold = true;
    return &rect->object();
}

void LakeRow(engine::World& world, engine::Object* container, int index) {
    char name[16];
    // LakesUI sorts the rows by name, so the number is padded: index 1 gives Lake02 and index 9
    // gives Lake10. Without the zero, Lake10 would sort before Lake2.
    std::snprintf(name, sizeof name, "Lake%02d", index + 1);
    RectTransform* rect = Place(world, container, name, {0, 1}, {0, 0}, kLakeRowSize);
    Button* button = MakeButton(rect, {}, kLockedRow);
    auto* row = rect->object().addComponent<LakesItemUI>();
    // LakesItemUI tints the row through the Image on this button's object, so btn has to be the
    // row's own button.
    row->btn = button;
    engine::Object* self = &rect->object();

    row->leftBG = Picture(world, self, "leftBG", {0, 0.5f}, {8, 0}, {92, 92}, "circle");
    row->leftBG->color = kLockedSides;
    RectTransform* num = Place(world, &row->leftBG->object(), "num", {0.5f, 0.5f}, {0, 0}, {92, 92});
    row->num = Label(world, &num->object(), "Text", 48, Alignment::MiddleCenter, 8);
    row->num->bold = true;
    row->num->color = kDarkText;

    RectTransform* title = Place(world, self, "title", {0, 0.5f}, {116, 14}, {300, 64});
    row->title = Label(world, &title->object(), "Text", 42, Alignment::MiddleLeft, 4);
    row->title->bold = true;
    row->title->color = kLockedText;
    RectTransform* level = Place(world, self, "level", {0, 0.5f}, {116, -30}, {300, 44});
    auto* levelBox = Place(world, &level->object(), "Caption", {0, 0.5f}, {0, 0}, {200, 44});
    LocalizedLabel(world, &levelBox->object(), "Text", "Level", 30, Alignment::MiddleLeft)->color = {0.85f, 0.92f, 0.97f, 1.0f};
    RectTransform* levelValue = Place(world, &level->object(), "Value", {0, 0.5f}, {200, 0}, {100, 44});
    row->level = Label(world, &levelValue->object(), "Text", 32, Alignment::MiddleLeft, 4);
    row->level->bold = true;

    // Ends at 430 + 270 = 700, clear of the marks, which begin at 820 - 14 - 76 = 730.
    RectTransform* side = Place(world, self, "rightBG", {0, 0.5f}, {430, 0}, {270, 84});
    row->rightBG = Panel(side, kLockedSides);
    row->rightBG->raycastTarget = false;
    // The side panel takes the row's state colour; the price keeps a dark bed so it reads on any.
    RectTransform* bed = Place(world, &side->object(), "Bed", {0.5f, 0.5f}, {0, 0}, {250, 66});
    Panel(bed, {0.03f, 0.10f, 0.16f, 0.85f})->raycastTarget = false;
    const PriceTagParts price = PriceTag(world, &bed->object(), "price", {0.5f, 0.5f}, {0, 0}, {220, 58}, kGoldPicture);
    row->price = price.amount;
    row->price->color = kLockedText;

    row->availiable = Mark(world, self, "availiable", "▶", {0.16f, 0.62f, 0.34f, 1.0f});
    row->locked = Mark(world, self, "locked", "✖", {0.45f, 0.20f, 0.20f, 1.0f});
    row->done = Mark(world, self, "done", "✔", {0.70f, 0.52f, 0.20f, 1.0f});
}

} // namespace

void BuildLakesView(engine::World& world, engine::Object& registry) {
    const auto [lakes, content, panel] = MakeScreen<LakesUI>(world, registry, "Lakes", {1780, 1000});
    PanelTitle(world, panel, "Lakes", 900);
    Purse(world, panel, false);
    CloseButton(world, panel, "Lakes Close", [lakes = lakes] { lakes->Close(); });

    // Sized for two columns of six: 2 * 820 + 30 = 1670 wide and 6 * 108 + 5 * 14 = 718 high.
    // Starting 136 down, it ends at 854, just above the travel button, whose top is at 1000 - 130
    // = 870. The 30 and 14 must match the grid's spacing below.
    RectTransform* grid = Place(world, &panel->object(), "Rows", {0.5f, 1}, {0, -136}, {2 * kLakeRowSize.x + 30, 6 * kLakeRowSize.y + 5 * 14});
    auto* cells = grid->object().addComponent<GridLayoutGroup>();
    cells->cellSize = kLakeRowSize;
    cells->spacing = {30, 14};
    cells->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    cells->constraintCount = 2;
    for (int i = 0; i < kLakeRows; ++i) LakeRow(world, &grid->object(), i);
    // LakesUI takes the direct children of this object as its rows, so they must not be wrapped in
    // further objects.
    lakes->container = &grid->object();

    CaptionButton(world, &panel->object(), "btnGoTo", "Go fishing", {0.5f, 0}, {0, 30}, {560, 100}, [lakes = lakes] { lakes->GoTo(); }, kSellColour);
    content->setActive(false);
}

} // namespace game
