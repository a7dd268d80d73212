/*
 * Builds a sample interface tree in code: a root canvas, a background across all of it and a
 * safe-area node holding four panels, one to a corner. Every object below the root is made by
 * place, which returns its RectTransform; callers go through that to the object and add an image,
 * text, layout or control. Panels come first and their contents are parented under them, so a
 * component is wired to its children only once they exist. No state is kept here: everything lives
 * in the World passed in, and the caller gets the root.
 */
#include "engine/ui/DemoCanvas.h"

#include "engine/core/Culture.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <string>
#include <vector>

namespace engine::ui {

namespace {

// Colours are RGBA with straight alpha; the panel's 0.92 lets a little of the background show
// through.
const glm::vec4 kPanel{0.07f, 0.20f, 0.31f, 0.92f};
const glm::vec4 kAccent{0.13f, 0.64f, 0.82f, 1.0f};
const glm::vec4 kGold{1.0f, 0.80f, 0.25f, 1.0f};

// Uses one point for both anchors and the pivot, so the position is the offset between that point
// of the parent and the same point of the new rectangle. With anchor {1, 1} and position {-40,
// -40}, the top right corner sits 40 units in from the parent's top right corner. Callers that
// stretch the rectangle or leave it to a layout group pass zeros.
RectTransform* place(World& world, Object* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Object* o = world.create(name, parent);
    auto* rect = o->addComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

Image* panel(World& world, Object* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* image = place(world, parent, name, anchor, position, size)->object().addComponent<Image>();
    image->sprite = "panel";
    image->type = ImageType::Sliced;
    image->color = kPanel;
    return image;
}

// The zero size given to place is only a start, as the rectangle is then stretched over the
// parent. A caller that wants a margin must change sizeDelta after this returns, as the quest
// titles do.
Text* label(World& world, Object* parent, const std::string& name, const std::string& text, float size, Alignment alignment) {
    RectTransform* rect = place(world, parent, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rect->stretchToParent();
    auto* t = rect->object().addComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = alignment;
    return t;
}

// The image sits on the same object as the button and is its target graphic; the caption is a
// child, so it draws over the image.
Button* button(World& world, Object* parent, const std::string& name, const std::string& caption, glm::vec2 position, bool enabled) {
    auto* image = place(world, parent, name, {0.5f, 0.5f}, position, {300, 96})->object().addComponent<Image>();
    image->sprite = "button";
    image->type = ImageType::Sliced;
    image->color = kAccent;
    auto* b = image->object().addComponent<Button>();
    b->targetGraphic = image;
    b->interactable = enabled;
    label(world, &image->object(), "Label", caption, 40, Alignment::MiddleCenter)->bold = true;
    return b;
}

// The numbers go through each language's Culture, so the lines show digit grouping as well as
// accented and Cyrillic letters. The last line covers nested tags and a tag that is not a known
// one.
void languages(World& world, Object* root) {
    Image* box = panel(world, root, "Languages", {0, 1}, {40, -40}, {900, 560});
    auto* column = box->object().addComponent<VerticalLayoutGroup>();
    column->padding = {28, 28, 24, 24};
    column->spacing = 14;
    // The column sets both width and height of its rows, which is why the rows below are placed
    // with no size of their own.
    column->controlChildWidth = column->controlChildHeight = true;
    column->childForceExpandWidth = true;
    const std::vector<std::string> lines{
        "<b>English</b>  Catch of the day: pike, <color=#FFCC40>" + Culture("en").formatN0(1250) + "</color> gold",
        "<b>Русский</b>  Улов дня: щука, ёрш — <color=#FFCC40>" + Culture("ru").formatN0(1250) + "</color> золота",
        "<b>Türkçe</b>  Günün avı: İğne, şişe, ılık — <color=#FFCC40>" + Culture("tr").formatN0(1250) + "</color> altın",
        "<b>Español</b>  ¡Pesca del día! Señuelo — <color=#FFCC40>" + Culture("es").formatN0(1250) + "</color> oro",
        "<b>Português</b>  Pesca do dia: ação, não — <color=#FFCC40>" + Culture("pt-BR").formatN0(1250) + "</color> ouro",
        "<b>Indonesia</b>  Tangkapan hari ini — <color=#FFCC40>" + Culture("id").formatN0(1250) + "</color> emas",
        "<size=80%>Rich text: <color=#F66>red</color>, <color=#66FF66AA>green</color>, <b>bold <size=130%>big</size></b>, <oops> kept</size>",
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        RectTransform* row = place(world, &box->object(), "Line " + std::to_string(i), {0, 1}, {0, 0}, {0, 0});
        auto* t = row->object().addComponent<Text>();
        t->text = lines[i];
        t->fontSize = 32;
    }
}

// Positions in here are measured from the centre of the 900 by 560 panel, so x runs from -450 to
// 450 and y from -280 to 280.
void controls(World& world, Object* root) {
    Image* box = panel(world, root, "Controls", {1, 1}, {-40, -40}, {900, 560});
    Object* o = &box->object();
    button(world, o, "Buy", "Buy", {-270, 190}, true);
    button(world, o, "Sold Out", "Sold out", {60, 190}, false);

    auto* track = place(world, o, "Volume", {0.5f, 0.5f}, {-120, 60}, {560, 24})->object().addComponent<Image>();
    track->sprite = "panel";
    track->type = ImageType::Sliced;
    track->color = {0.0f, 0.0f, 0.0f, 0.5f};
    auto* slider = track->object().addComponent<Slider>();
    auto* fill = place(world, &track->object(), "Fill", {0, 0}, {0, 0}, {0, 0})->object().addComponent<Image>();
    fill->sprite = "panel";
    fill->type = ImageType::Sliced;
    fill->color = kAccent;
    // The handle spans the track's height, plus 24 to stand out of it.
    auto* knob = place(world, &track->object(), "Handle", {0, 0.5f}, {0, 0}, {48, 24})->object().addComponent<Image>();
    knob->sprite = "circle";
    // The fill and the handle are children of the track, and the slider is given their rectangles
    // before its value is set.
    slider->fillRect = fill->object().getComponent<RectTransform>();
    slider->handleRect = knob->object().getComponent<RectTransform>();
    slider->targetGraphic = knob;
    slider->setValue(0.65f, false);

    auto* toggleBox = place(world, o, "Music", {0.5f, 0.5f}, {300, 60}, {64, 64})->object().addComponent<Image>();
    toggleBox->sprite = "button";
    toggleBox->type = ImageType::Sliced;
    auto* toggle = toggleBox->object().addComponent<Toggle>();
    auto* check = place(world, &toggleBox->object(), "Check", {0.5f, 0.5f}, {0, 0}, {36, 36})->object().addComponent<Image>();
    check->sprite = "circle";
    check->color = kAccent;
    toggle->checkGraphic = check;
    toggle->targetGraphic = toggleBox;
    toggle->setIsOn(true, false);

    // Air, reload and progress indicators: radial, vertical and horizontal fills.
    const std::vector<std::pair<FillMethod, float>> fills{{FillMethod::Radial360, 0.7f}, {FillMethod::Vertical, 0.4f}, {FillMethod::Horizontal, 0.85f}};
    // Centres fall at x = -300, -100 and 100; at 140 wide that leaves gaps of 60, and the faded
    // group takes the next place at 300.
    for (std::size_t i = 0; i < fills.size(); ++i) {
        auto* back = place(world, o, "Gauge " + std::to_string(i), {0.5f, 0.5f}, {-300.0f + 200.0f * i, -120}, {140, 140})->object().addComponent<Image>();
        back->sprite = "ring";
        // The same shape at quarter strength stays visible behind the gold front, so the unfilled
        // part of the gauge can still be seen.
        back->color = {1, 1, 1, 0.25f};
        auto* front = place(world, &back->object(), "Fill", {0.5f, 0.5f}, {0, 0}, {140, 140})->object().addComponent<Image>();
        front->sprite = fills[i].first == FillMethod::Radial360 ? "ring" : "circle";
        front->type = ImageType::Filled;
        front->fillMethod = fills[i].first;
        front->fillAmount = fills[i].second;
        front->color = kGold;
    }
    // A faded group and a best-fit caption.
    auto* faded = place(world, o, "Faded Group", {0.5f, 0.5f}, {300, -120}, {220, 140})->object().addComponent<Image>();
    faded->sprite = "panel";
    faded->type = ImageType::Sliced;
    faded->color = kAccent;
    // The group is on the image's own object, and the caption added next is below it, so one alpha
    // fades both.
    faded->object().addComponent<CanvasGroup>()->alpha = 0.45f;
    Text* fit = label(world, &faded->object(), "Best Fit", "Best fit shrinks long captions to the box", 40, Alignment::MiddleCenter);
    // The limits let the caption go from 40 down to 14 to fit the 220 by 140 box.
    fit->bestFit = true;
    fit->minSize = 14;
    fit->maxSize = 40;
}

// The view is a fixed window with a mask, and the content inside it is a taller column that the
// scroll moves. Twelve rows of 80, eleven gaps of 10 and padding of 20 at both ends make 1110
// units against a view of 380, so there is plenty to scroll.
void list(World& world, Object* root) {
    Image* view = panel(world, root, "Quest List", {0, 0}, {40, 40}, {900, 380});
    view->object().addComponent<RectMask>();
    // Anchor and pivot are at the top centre, so the content grows downwards from the view's top
    // edge as the fitter gives it its height; the 0 here is only a start.
    RectTransform* content = place(world, &view->object(), "Content", {0.5f, 1}, {0, 0}, {900, 0});
    auto* column = content->object().addComponent<VerticalLayoutGroup>();
    column->padding = {20, 20, 20, 20};
    column->spacing = 10;
    // Only the width is controlled, so each row keeps the height of 80 it was placed with.
    column->controlChildWidth = true;
    column->childForceExpandWidth = true;
    content->object().addComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    for (int i = 1; i <= 12; ++i) {
        auto* row = place(world, &content->object(), "Quest " + std::to_string(i), {0, 1}, {0, 0}, {0, 80})->object().addComponent<Image>();
        row->sprite = "panel";
        row->type = ImageType::Sliced;
        row->color = {1, 1, 1, 0.12f};
        Text* t = label(world, &row->object(), "Title", "Quest " + std::to_string(i) + ": catch " + std::to_string(i * 3) + " fish", 32,
                        Alignment::MiddleLeft);
        // Label has already stretched the title over the row, so this makes it 40 units narrower
        // than the row.
        t->object().getComponent<RectTransform>()->sizeDelta = {-40, 0};
    }
    auto* scroll = view->object().addComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
}

// Seven cells fit across: 7 * 96 + 6 * 12 = 744 within the 840 left by the padding, while eight
// would need 852. The 21 slots then fill three rows, 3 * 96 + 2 * 12 = 312 high, just inside the
// 320 available. Changing the cell size, spacing or count means checking these sums again.
void grid(World& world, Object* root) {
    Image* box = panel(world, root, "Inventory", {1, 0}, {-40, 40}, {900, 380});
    auto* layout = box->object().addComponent<GridLayoutGroup>();
    layout->padding = {30, 30, 30, 30};
    layout->cellSize = {96, 96};
    layout->spacing = {12, 12};
    layout->childAlignment = Alignment::MiddleCenter;
    for (int i = 0; i < 21; ++i) {
        auto* cell = place(world, &box->object(), "Slot " + std::to_string(i), {0, 1}, {0, 0}, {96, 96})->object().addComponent<Image>();
        cell->sprite = i % 3 == 0 ? "circle" : "button";
        cell->type = ImageType::Sliced;
        cell->color = i % 3 == 0 ? kGold : glm::vec4(1, 1, 1, 0.3f);
    }
}

} // namespace

// The canvas keeps its default 1920 by 1080 reference. There, two panels of 900 with margins of 40
// leave 40 between them, and heights of 560 and 380 leave 60. On a screen of another shape, or
// with a smaller safe area, those gaps change.
Object* buildDemoCanvas(World& world) {
    Object* root = world.create("Demo Canvas");
    root->addComponent<Canvas>();
    // Created first so that it draws beneath everything else, and parented to the root, not the
    // safe area, so that it also covers the screen's edges.
    auto* background = place(world, root, "Background", {0.5f, 0.5f}, {0, 0}, {0, 0})->object().addComponent<Image>();
    background->object().getComponent<RectTransform>()->stretchToParent();
    background->color = {0.02f, 0.09f, 0.16f, 1.0f};
    // Keeps the background out of the raycast targets, so a point outside the panels does not
    // report it.
    background->raycastTarget = false;
    RectTransform* safe = place(world, root, "Safe Area", {0.5f, 0.5f}, {0, 0}, {0, 0});
    safe->object().addComponent<SafeAreaFitter>();
    Object* area = &safe->object();
    languages(world, area);
    controls(world, area);
    list(world, area);
    grid(world, area);
    return root;
}

} // namespace engine::ui
