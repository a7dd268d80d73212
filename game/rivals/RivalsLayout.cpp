/*
 * Builds the tournament's interface in code: fill sprites, three row templates and three panels.
 * The row builders are registered by name and leave a row component already linked to its widgets,
 * so whoever instantiates the template only has to supply values. The panel builders work the same
 * way: they create the widgets, store them in the Tournament or view that drives them, pass on the
 * name of the row template and leave the content hidden until it is needed.
 */
#include "game/rivals/RivalsLayout.h"

#include "engine/core/Templates.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiModule.h"
#include "game/rivals/LobbyItemUI.h"
#include "game/rivals/LobbyView.h"
#include "game/rivals/ResultItemUI.h"
#include "game/rivals/ResultView.h"
#include "game/rivals/Tournament.h"
#include "game/rivals/TournamentItemUI.h"
#include "game/ui/InterfaceBuilder.h"
#include "game/views/UIView.h"

namespace game {

using namespace engine::ui;
using namespace game::ui;

namespace {

constexpr glm::vec4 kTrackColour{0.0f, 0.0f, 0.0f, 0.5f};
constexpr glm::vec4 kRowColour{0.1f, 0.27f, 0.4f, 0.9f};
constexpr glm::vec4 kStartColour{0.2f, 0.7f, 0.35f, 1.0f};
constexpr glm::vec4 kCloseColour{0.75f, 0.25f, 0.25f, 1.0f};
// Both the sprite names and the sprite pixels come from this table, through BarSprites and
// RegisterSprites, so a colour added here gets its name and its picture together.
const std::pair<const char*, glm::vec4> kBarColours[] = {
    {"Tournament/Bar Red", {0.9f, 0.3f, 0.25f, 1.0f}},
    {"Tournament/Bar Green", {0.3f, 0.8f, 0.4f, 1.0f}},
    {"Tournament/Bar Gold", {0.95f, 0.75f, 0.2f, 1.0f}},
    {"Tournament/Bar Blue", {0.3f, 0.6f, 0.95f, 1.0f}},
};
constexpr float kBarHeight = 52.0f; // the fish icon climbs from -26 to +26 over it

// The box takes the anchor, position and size, while the label inside takes the text size and
// alignment. Callers get the label, since that is what they later write to.
Text* TextAt(engine::World& world, engine::Object* parent, const char* name, glm::vec2 anchor, glm::vec2 at, glm::vec2 size,
             float maxSize, Alignment alignment) {
    return Label(world, &Place(world, parent, name, anchor, at, size)->object(), "Text", maxSize, alignment, 4);
}

Image* RowPicture(engine::World& world, engine::Object* parent, const char* name, glm::vec2 anchor, glm::vec2 at, glm::vec2 size) {
    auto* image = Place(world, parent, name, anchor, at, size)->object().addComponent<Image>();
    // Decoration only: the picture must not catch clicks meant for something else.
    image->raycastTarget = false;
    return image;
}

engine::Object* BuildBar(engine::World& world, engine::Object* parent) {
    RectTransform* root = Place(world, parent, "Standings Bar", {0, 1}, {0, 0}, {118, 150});
    auto* bar = root->object().addComponent<TournamentItemUI>();
    // The track is 16 units taller than the fill, 68 against 52, which leaves a margin of 8 above
    // and below the centred fill. The widths, 70 and 58, leave 6 on each side.
    RectTransform* track = Place(world, &root->object(), "Track", {0.5f, 1}, {0, -28}, {70, kBarHeight + 16});
    Panel(track, kTrackColour);
    RectTransform* fillRect = Place(world, &track->object(), "Fill", {0.5f, 0.5f}, {0, 0}, {58, kBarHeight});
    auto* fill = fillRect->object().addComponent<Image>();
    // A filled image shows only the part given by fillAmount, so progress can be drawn without
    // resizing the picture. It begins at 0, in step with the fish at the bottom.
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Vertical;
    fill->fillAmount = 0;
    bar->fill = fill;
    // Half of kBarHeight below the centre, which is the lower edge of the fill. A change of the
    // bar's height has to be carried over to this number as well.
    RectTransform* fish = Place(world, &track->object(), "Fish", {0.5f, 0.5f}, {0, -26}, {54, 54});
    auto* icon = fish->object().addComponent<Image>();
    icon->raycastTarget = false;
    bar->fish = fish;
    bar->name = TextAt(world, &root->object(), "Name", {0.5f, 0}, {0, 8}, {118, 44}, 28, Alignment::MiddleCenter);
    return &root->object();
}

engine::Object* BuildLobbyRow(engine::World& world, engine::Object* parent) {
    // 700 is also the width of the lobby's Players column. The height, 104, is decided here alone,
    // because the column leaves its rows' heights as they are.
    RectTransform* root = Place(world, parent, "Lobby Row", {0, 1}, {0, 0}, {700, 104});
    Panel(root, kRowColour);
    auto* row = root->object().addComponent<LobbyItemUI>();
    row->img = RowPicture(world, &root->object(), "Picture", {0, 0.5f}, {14, 0}, {84, 84});
    row->fisherName = TextAt(world, &root->object(), "Name", {0, 0.5f}, {116, 0}, {380, 84}, 40, Alignment::MiddleLeft);
    row->experience = TextAt(world, &root->object(), "Rating", {1, 0.5f}, {-20, 0}, {180, 84}, 40, Alignment::MiddleRight);
    return &root->object();
}

engine::Object* BuildResultRow(engine::World& world, engine::Object* parent) {
    // The four parts take 80, 300, 440 and 200 units, 1020 of the row's 1100, so widening one of
    // them means taking room from another.
    RectTransform* root = Place(world, parent, "Result Row", {0, 1}, {0, 0}, {1100, 100});
    Panel(root, kRowColour);
    auto* row = root->object().addComponent<ResultItemUI>();
    row->img = RowPicture(world, &root->object(), "Picture", {0, 0.5f}, {14, 0}, {80, 80});
    row->fisherName = TextAt(world, &root->object(), "Name", {0, 0.5f}, {110, 0}, {300, 80}, 38, Alignment::MiddleLeft);
    row->fishCnt = TextAt(world, &root->object(), "Catch", {0, 0.5f}, {420, 0}, {440, 80}, 36, Alignment::MiddleLeft);
    row->experience = TextAt(world, &root->object(), "Score", {1, 0.5f}, {-20, 0}, {200, 80}, 38, Alignment::MiddleRight);
    return &root->object();
}

// A column that stacks its rows from the top at their own heights.
RectTransform* Rows(engine::World& world, engine::Object* parent, const char* name, glm::vec2 at, glm::vec2 size, float spacing) {
    RectTransform* rows = Place(world, parent, name, {0.5f, 1}, at, size);
    auto* column = rows->object().addComponent<VerticalLayoutGroup>();
    column->spacing = spacing;
    // The column sets the width of its rows, so they stretch to fill it, but not their height,
    // which stays as the row's builder chose it.
    column->controlChildWidth = true;
    column->controlChildHeight = false;
    column->childForceExpandWidth = true;
    return rows;
}

} // namespace

std::vector<std::string> RivalsLayout::BarSprites() {
    std::vector<std::string> names;
    for (const auto& [name, colour] : kBarColours) names.emplace_back(name);
    return names;
}

void RivalsLayout::RegisterSprites() {
    UiModule* ui = UiModule::current();
    // Without a UI module there is no atlas to add the sprites to.
    if (!ui) return;
    for (const auto& [name, colour] : kBarColours) {
        // The pixels are made by the callback, not here. The colour is captured by copy, so the
        // callback does not depend on the loop's variables.
        ui->sprites().addDeferred(name, 4, 4, [colour = colour] {
            std::vector<std::uint8_t> pixels;
            for (int i = 0; i < 16; ++i) {
                // Sixteen pixels of four channels make the 64 bytes of a 4 by 4 picture in a
                // single colour. The cast cuts off the fraction, so 0.9 becomes 229 and 1.0
                // becomes 255; channels have to stay within 0 to 1 to fit a byte.
                for (float channel : {colour.r, colour.g, colour.b, colour.a}) pixels.push_back(static_cast<std::uint8_t>(channel * 255.0f));
            }
            return pixels;
        });
    }
}

// Has to run before a view instantiates one of these names. The same constants are handed to the
// views as their row templates, so the two sides cannot drift apart.
void RivalsLayout::RegisterTemplates(engine::Templates& templates) {
    templates.add(kBarTemplate, BuildBar);
    templates.add(kLobbyRowTemplate, BuildLobbyRow);
    templates.add(kResultRowTemplate, BuildResultRow);
}

void RivalsLayout::BuildStandings(engine::World& world, UIView& registry, Tournament& tournament) {
    RectTransform* panel = Place(world, &registry.object(), "Tournament Panel", {0, 1}, {40, -130}, {520, 250});
    Panel(panel);
    tournament.roundTime = TextAt(world, &panel->object(), "Round Time", {0.5f, 1}, {0, -8}, {300, 70}, 56, Alignment::MiddleCenter);
    tournament.roundTime->bold = true;
    RectTransform* stats = Place(world, &panel->object(), "Standings", {0.5f, 1}, {0, -80}, {488, 150});
    auto* row = stats->object().addComponent<HorizontalLayoutGroup>();
    row->spacing = 5;
    // The bars keep their own width: four of 118 with three gaps of 5 take 487 of the 488 units,
    // so a wider bar or gap would no longer fit.
    row->controlChildWidth = false;
    row->controlChildHeight = false;
    // The tournament gets the parent and the template name rather than finished bars, as the
    // number of participants is not known here.
    tournament.statsParent = &stats->object();
    tournament.tournamentItempref = kBarTemplate;
    panel->object().setActive(false);
    tournament.content = &panel->object();
}

LobbyView* RivalsLayout::BuildLobby(engine::World& world, UIView& registry) {
    engine::Object* root = &Stretch(world, &registry.object(), "Lobby")->object();
    auto* lobby = root->addComponent<LobbyView>();
    // The component sits on the root and only this child is switched off, so the view itself stays
    // active while its screen is closed.
    engine::Object* content = &Stretch(world, root, "Content")->object();
    lobby->content = content;
    RectTransform* panel = ScreenPanel(world, content, {1400, 900});
    engine::Object* p = &panel->object();
    lobby->title1 = TextAt(world, p, "Title", {0.5f, 1}, {0, -24}, {1200, 90}, 64, Alignment::MiddleCenter);
    lobby->title1->bold = true;
    lobby->title2 = TextAt(world, p, "Subtitle", {0.5f, 1}, {0, -112}, {1200, 60}, 40, Alignment::MiddleCenter);

    RectTransform* you = Place(world, p, "You", {0, 1}, {40, -200}, {520, 300});
    Panel(you, kRowColour);
    lobby->playersName = TextAt(world, &you->object(), "Name", {0.5f, 1}, {0, -20}, {480, 80}, 52, Alignment::MiddleCenter);
    // A fixed caption, so no pointer to it is kept; only the labels whose text changes are stored
    // in the view.
    LocalizedLabel(world, &Place(world, &you->object(), "Rating Title", {0.5f, 1}, {0, -120}, {480, 60})->object(), "Text",
                   "Lobby rating", 36);
    lobby->playersRating = TextAt(world, &you->object(), "Rating", {0.5f, 1}, {0, -180}, {480, 90}, 72, Alignment::MiddleCenter);
    lobby->playersRating->bold = true;

    RectTransform* total = Place(world, p, "Total", {0, 1}, {40, -530}, {520, 180});
    Panel(total, kRowColour);
    LocalizedLabel(world, &Place(world, &total->object(), "Total Title", {0.5f, 1}, {0, -16}, {480, 60})->object(), "Text",
                   "Lobby total rating", 36);
    lobby->totalRating = TextAt(world, &total->object(), "Total Rating", {0.5f, 1}, {0, -84}, {480, 80}, 60, Alignment::MiddleCenter);

    // Four rows of 104 with three gaps of 12 take 452 of the 460 units; a fifth would run past the
    // column.
    lobby->container = &Rows(world, p, "Players", {300, -200}, {700, 460}, 12)->object();
    lobby->lobbyItemPref = kLobbyRowTemplate;
    lobby->membersCnt = TextAt(world, p, "Members", {0.5f, 0}, {300, 150}, {700, 70}, 48, Alignment::MiddleCenter);

    RectTransform* start = Place(world, p, "startBtn", {0.5f, 0}, {0, 36}, {420, 104});
    // No action is given here; the view keeps the button so that one can be attached to it.
    lobby->startBtn = MakeButton(start, {}, kStartColour);
    LocalizedLabel(world, &start->object(), "Label", "Lobby start", 48);
    content->setActive(false);
    return lobby;
}

ResultView* RivalsLayout::BuildResults(engine::World& world, UIView& registry) {
    engine::Object* root = &Stretch(world, &registry.object(), "Results Table")->object();
    auto* results = root->addComponent<ResultView>();
    engine::Object* content = &Stretch(world, root, "Content")->object();
    results->content = content;
    RectTransform* panel = ScreenPanel(world, content, {1300, 920});
    engine::Object* p = &panel->object();
    LocalizedLabel(world, &Place(world, p, "Title", {0.5f, 1}, {0, -20}, {1000, 84})->object(), "Text", "Tournament results", 60)->bold = true;
    results->playersPlace = TextAt(world, p, "Place", {0.5f, 1}, {0, -110}, {1100, 80}, 56, Alignment::MiddleCenter);
    results->playersPlace->bold = true;
    // The count and the weight are mirrored about the middle: boxes 500 wide centred at -280 and
    // 280 leave a gap of 60 between them.
    results->playersFishCnt = TextAt(world, p, "Fish Count", {0.5f, 1}, {-280, -196}, {500, 60}, 40, Alignment::MiddleCenter);
    results->playersFishWeight = TextAt(world, p, "Fish Weight", {0.5f, 1}, {280, -196}, {500, 60}, 40, Alignment::MiddleCenter);
    // Four rows of 100 with three gaps of 10 take 430 of the 440 units.
    results->container = &Rows(world, p, "Participants", {0, -276}, {1100, 440}, 10)->object();
    results->resultItemPref = kResultRowTemplate;
    LocalizedLabel(world, &Place(world, p, "Total Title", {0.5f, 0}, {-250, 150}, {500, 60})->object(), "Text", "Results total", 40);
    results->totalCatch = TextAt(world, p, "Total Catch", {0.5f, 0}, {250, 150}, {500, 60}, 44, Alignment::MiddleCenter);
    RectTransform* close = Place(world, p, "closeBtn", {0.5f, 0}, {0, 30}, {420, 100});
    // The button lies under the view's own root, so the plain pointer refers to an object above it
    // in the same tree. Hide also stops the tournament, so closing the table is more than a visual
    // change.
    results->closeBtn = MakeButton(close, [results] { results->Hide(); }, kCloseColour);
    LocalizedLabel(world, &close->object(), "Label", "Close", 46);
    content->setActive(false);
    return results;
}

} // namespace game
