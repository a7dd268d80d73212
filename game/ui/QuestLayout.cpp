/*
 * Builds the quest screen and the HUD's quest strip from engine UI objects and hands the parts to
 * the components that drive them. BuildQuestView lays out the screen, stores a row factory in the
 * view and leaves the content inactive. The factory runs QuestRow, which makes one row in the
 * container it is given. BuildQuestStrip instead fills a line that already exists and makes it a
 * button. No quest data is read here: bars start at zero, and the components receive pointers to
 * the texts, bars and groups to work with.
 */
#include "game/ui/QuestLayout.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "game/progress/tutorial/QuestItemUI.h"
#include "game/progress/tutorial/QuestUI.h"
#include "game/progress/tutorial/QuestView.h"
#include "game/ui/InterfaceBuilder.h"

#include <cstdio>
#include <string>

namespace game {

using namespace engine::ui;
using namespace game::ui;

namespace {

// The grid's cell size and the scroll area both derive from this, but the offsets inside QuestRow
// are fixed numbers laid out for a width of 800.
constexpr glm::vec2 kRowSize{800, 78};
constexpr glm::vec4 kTrack{0.0f, 0.0f, 0.0f, 0.45f};
constexpr glm::vec4 kBarColour{0.35f, 0.85f, 0.45f, 1.0f};
constexpr glm::vec4 kClaimColour{0.20f, 0.72f, 0.36f, 1.0f};
constexpr glm::vec4 kDoubleColour{0.95f, 0.62f, 0.15f, 1.0f};
constexpr glm::vec4 kGoldText{1.0f, 0.86f, 0.35f, 1.0f};

// A bar filled from the left on a dark track.
Image* Bar(engine::World& world, engine::Object* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    RectTransform* track = Place(world, parent, name, anchor, position, size);
    Panel(track, kTrack)->raycastTarget = false;
    // The inset of 3 on each side keeps a dark rim visible: a 200 by 24 track leaves a fill of 194
    // by 18.
    RectTransform* fillRect = Stretch(world, &track->object(), "Fill");
    fillRect->setOffsetMin({3, 3});
    fillRect->setOffsetMax({-3, -3});
    auto* fill = fillRect->object().addComponent<Image>();
    // The fill keeps its full rectangle and fillAmount decides how much of it is drawn, so the
    // owner moves the bar by setting that one value on the returned image.
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->color = kBarColour;
    fill->raycastTarget = false;
    return fill;
}

// Places a 136 by 60 button x units from the parent's left edge, centred vertically. In the
// 290-wide button group, offsets 0 and 150 leave a gap of 14 between the two.
RectTransform* RowButton(engine::World& world, engine::Object* parent, const std::string& name, float x, glm::vec4 colour,
                         std::function<void()> onClick) {
    RectTransform* rect = Place(world, parent, name, {0, 0.5f}, {x, 0}, {136, 60});
    MakeButton(rect, std::move(onClick), colour);
    return rect;
}

QuestItemUI* QuestRow(engine::World& world, engine::Object& container) {
    char name[16];
    // The number is the count of children before this row is added, so the first is Quest00 and a
    // container holding three gets Quest03. snprintf cuts the name to the buffer instead of
    // overrunning it.
    std::snprintf(name, sizeof name, "Quest%02zu", container.children().size());
    // The zero position is only a start, as the container's grid places the row.
    RectTransform* rect = Place(world, &container, name, {0, 1}, {0, 0}, kRowSize);
    auto* row = rect->object().addComponent<QuestItemUI>();
    row->bg = Panel(rect);
    row->bg->raycastTarget = false;
    engine::Object* self = &rect->object();

    // The left parts are packed by hand: title 18 to 338, coin 344 to 384, amount 388 to 492. The
    // button group starts at 800 - 10 - 290 = 500, so widening one part means moving those after
    // it.
    RectTransform* title = Place(world, self, "title", {0, 0.5f}, {18, 0}, {320, 70});
    row->title = Label(world, &title->object(), "Text", 30, Alignment::MiddleLeft, 4);

    RectTransform* reward = Place(world, self, "reward", {0, 0.5f}, {344, 0}, {40, 40});
    auto* coin = reward->object().addComponent<Image>();
    coin->sprite = "Icons/Gold1";
    coin->raycastTarget = false;
    RectTransform* amount = Place(world, self, "rewardCount", {0, 0.5f}, {388, 0}, {104, 60});
    row->rewardCount = Label(world, &amount->object(), "Text", 30, Alignment::MiddleLeft, 2);
    row->rewardCount->color = kGoldText;
    row->rewardCount->bold = true;

    // This block spans 590 to 790 and so overlaps the button group and the tick. The row gets each
    // group as a separate object to switch, and none is hidden here.
    RectTransform* right = Place(world, self, "Right", {1, 0.5f}, {-10, 0}, {200, 70});
    RectTransform* progress = Place(world, &right->object(), "progress", {0, 0}, {0, 0}, {200, 70});
    // The bar takes heights 6 to 30 of the 70 and the text the top 40, so the two meet without
    // overlapping.
    row->progressSlider = Bar(world, &progress->object(), "progressSlider", {0, 0}, {0, 6}, {200, 24});
    RectTransform* count = Place(world, &progress->object(), "progressTxt", {0, 1}, {0, 0}, {200, 40});
    row->progressTxt = Label(world, &count->object(), "Text", 28, Alignment::MiddleCenter, 2);
    row->progress = &progress->object();

    // The claimed row: dimmed, with a tick where the buttons were.
    RectTransform* dim = Stretch(world, self, "completePanel");
    Panel(dim, {0.0f, 0.0f, 0.0f, 0.35f})->raycastTarget = false;
    row->completePanel = &dim->object();
    RectTransform* tick = Place(world, self, "complete", {1, 0.5f}, {-24, 0}, {70, 70});
    Symbol(world, &tick->object(), "Tick", "✔", 52)->color = {0.55f, 0.95f, 0.55f, 1.0f};
    row->complete = &tick->object();

    RectTransform* buttons = Place(world, self, "buttons", {1, 0.5f}, {-10, 0}, {290, 70});
    // The handlers keep a plain pointer to the row component, which sits on the object above these
    // buttons.
    RectTransform* claim = RowButton(world, &buttons->object(), "ClaimBtn", 0, kClaimColour, [row] { row->ClaimBtn(); });
    LocalizedLabel(world, &claim->object(), "Text", "Claim", 30);
    RectTransform* twice = RowButton(world, &buttons->object(), "ClaimBtnx2", 150, kDoubleColour, [row] { row->ClaimBtnx2(); });
    Symbol(world, &twice->object(), "Text", "▶ x2", 32)->bold = true;
    row->buttons = &buttons->object();
    return row;
}

} // namespace

void BuildQuestView(engine::World& world, engine::Object& registry) {
    engine::Object* root = ViewRoot(world, registry, "Quest");
    auto* view = root->addComponent<QuestView>();
    // The view component sits on the root and the visible parts under content, so the screen can
    // be switched off without deactivating the view's own object.
    engine::Object* content = &Stretch(world, root, "Content")->object();
    view->content = content;
    RectTransform* panel = ScreenPanel(world, content, {1700, 1000});

    RectTransform* title = Place(world, &panel->object(), "Title", {0.5f, 1}, {-210, -20}, {600, 90});
    LocalizedLabel(world, &title->object(), "Text", "Quests", 60, Alignment::MiddleRight)->bold = true;
    RectTransform* done = Place(world, &panel->object(), "completedQuestsTxt", {0.5f, 1}, {230, -20}, {240, 90});
    view->completedQuestsTxt = Label(world, &done->object(), "Text", 48, Alignment::MiddleLeft, 4);
    view->totalComplete = Bar(world, &panel->object(), "totalComplete", {0.5f, 1}, {0, -118}, {900, 22});
    RectTransform* close = Place(world, &panel->object(), "Quest Close", {1, 1}, {-24, -24}, {96, 96});
    MakeButton(close, [view] { view->Close(); }, {0.75f, 0.25f, 0.25f, 1.0f});
    Symbol(world, &close->object(), "Cross", "✕", 56);

    // Two columns of rows; a longer list scrolls.
    const glm::vec2 area{2 * kRowSize.x + 24, 8 * kRowSize.y + 7 * 10};
    // The area is 2 * 800 + 24 = 1624 wide and 8 * 78 + 7 * 10 = 694 high, enough for sixteen
    // quests. It ends 850 below the panel's top, and the claim-all button begins at 874.
    RectTransform* viewport = Place(world, &panel->object(), "Rows", {0.5f, 1}, {0, -156}, area);
    viewport->object().addComponent<RectMask>();
    // Invisible, but unlike the row backgrounds it is not taken out of raycasts, so a drag over a
    // row or a gap has something to land on.
    viewport->object().addComponent<Image>()->color = {0, 0, 0, 0};
    // The height starts at 0 because the fitter takes it from the grid: seventeen quests need nine
    // rows, 9 * 78 + 8 * 10 = 782, which is 88 more than the viewport shows.
    RectTransform* rows = Place(world, &viewport->object(), "Content", {0, 1}, {0, 0}, {area.x, 0});
    rows->object().addComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    auto* grid = rows->object().addComponent<GridLayoutGroup>();
    grid->cellSize = kRowSize;
    // Must match the 24 and 10 used in the area above, or the columns and rows no longer fit it
    // exactly.
    grid->spacing = {24, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    auto* scroll = viewport->object().addComponent<ScrollRect>();
    scroll->content = rows;
    scroll->horizontal = false;
    view->container = &rows->object();
    // The factory holds the world by reference, so the world has to outlive the view's use of it.
    view->_questItemUiPref = [&world](engine::Object& container) { return QuestRow(world, container); };

    RectTransform* all = Place(world, &panel->object(), "btnClaimAll", {0.5f, 0}, {0, 30}, {520, 96});
    MakeButton(all, [view] { view->ClaimAll(); }, kClaimColour);
    LocalizedLabel(world, &all->object(), "Text", "Claim all", 44);
    content->setActive(false);
}

void BuildQuestStrip(engine::World& world, RectTransform& line) {
    auto* strip = line.object().addComponent<QuestUI>();
    MakeButton(&line, [strip] { strip->ShowQuestUI(); }, kPanelColour);
    strip->rectTransform = &line;
    // The title leaves 150 at the right for the fish block, which needs 130 plus its margin of 12.
    // The line's sizeDelta is read once, so the line must have its size before this call.
    RectTransform* title = Place(world, &line.object(), "Task Title", {0, 0.5f}, {0, 0}, {line.sizeDelta.x - 150, line.sizeDelta.y});
    strip->title = Label(world, &title->object(), "Text", 30, Alignment::MiddleLeft, 18);
    // The fish count shows once a catch has counted towards a fish task.
    RectTransform* fish = Place(world, &line.object(), "Fish Count", {1, 0.5f}, {-12, 0}, {130, 70});
    RectTransform* count = Place(world, &fish->object(), "Count", {0.5f, 1}, {0, 0}, {130, 40});
    strip->fishCnt = Label(world, &count->object(), "Text", 28, Alignment::MiddleCenter, 2);
    strip->fishCntSlider = Bar(world, &fish->object(), "Bar", {0.5f, 0}, {0, 6}, {130, 20});
    strip->fishCount = &fish->object();
    fish->object().setActive(false);
}

} // namespace game
