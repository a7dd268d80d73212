/*
 * Builds the widget trees of the fish pocket and the fish guide and wires them to their screen
 * components. Each builder gets the component, its content object and a panel from MakeScreen,
 * hangs the parts on the panel, and stores in the component those it has to fill or switch later.
 * Pocket rows are not built here at once: the pocket receives a factory and makes them through
 * FishRow. Both builders end by switching the content off, so a screen starts hidden.
 */
#include "engine/ui/LayoutGroup.h"
#include "game/screens/FishInfo.h"
#include "game/screens/FishItemUI.h"
#include "game/screens/FishPocketUI.h"
#include "game/screens/ScreenLayoutParts.h"
#include "game/screens/ScreenLayouts.h"
#include "game/ui/InterfaceBuilder.h"
#include "game/views/UIView.h"

namespace game {

using namespace engine::ui;
using namespace game::ui;
using namespace game::screens;

namespace {

// The width also sets the list's width: 1440 in a panel of 1560 leaves 60 on either side.
constexpr glm::vec2 kFishRowSize{1440, 112};

// Lays one row out from left to right: icon 16 to 112, title 128 to 688, weight 700 to 950, price
// 960 to 1140, gem picture 1140 to 1180. The sell button takes 1184 to 1424, so widening any part
// means moving its neighbours.
FishItemUI* FishRow(engine::World& world, engine::Object& parent) {
    RectTransform* rect = Place(world, &parent, "Row", {0, 1}, {0, 0}, kFishRowSize);
    Panel(rect, kCardColour);
    auto* row = rect->object().addComponent<FishItemUI>();
    row->icon = Picture(world, &rect->object(), "icon", {0, 0.5f}, {16, 0}, {96, 96});
    RectTransform* title = Place(world, &rect->object(), "title", {0, 0.5f}, {128, 0}, {560, 100});
    row->title = Label(world, &title->object(), "Text", 44, Alignment::MiddleLeft, 8);
    row->title->bold = true;
    RectTransform* weight = Place(world, &rect->object(), "weight", {0, 0.5f}, {700, 0}, {250, 100});
    row->weight = Label(world, &weight->object(), "Text", 38, Alignment::MiddleLeft, 8);
    row->weight->color = {0.75f, 0.88f, 0.95f, 1.0f};
    RectTransform* prices = Place(world, &rect->object(), "prices", {0, 0.5f}, {960, 0}, {180, 64});
    row->prices = &prices->object();
    row->priceSilver = PriceTag(world, &prices->object(), "priceSilver", {0, 0.5f}, {0, 0}, {180, 64}, kGoldPicture).amount;
    // A child of the row and not of prices, so switching prices off leaves this picture as it is.
    row->priceGoldObj = &Picture(world, &rect->object(), "priceGoldObj", {0, 0.5f}, {1140, 0}, {40, 40}, kGemPicture)->object();
    // The callback holds a bare pointer to the row, so the button must stay inside the row's
    // object and go with it.
    RectTransform* sell = CaptionButton(world, &rect->object(), "btnBuy", "Sell", {1, 0.5f}, {-16, 0}, {240, 88}, [row] { row->onClick(); }, kSellColour);
    row->btnBuy = sell->object().getComponent<Button>();
    return row;
}

} // namespace

void BuildFishPocketView(engine::World& world, engine::Object& registry) {
    const auto [pocket, content, panel] = MakeScreen<FishPocketUI>(world, registry, "FishingPond", {1560, 960});
    PanelTitle(world, panel, "Pocket", 900);
    Purse(world, panel, false);
    // The binding is copied under its own name because C++17 does not let a lambda capture a
    // structured binding directly.
    CloseButton(world, panel, "Pocket Close", [pocket = pocket] { pocket->Close(); });

    // ScrollArea returns the moving content, not the window around it, so rows parented to view
    // are stacked and scrolled. Five rows of 112 with four gaps of 14 take 616 of the 640 visible.
    RectTransform* list = ScrollArea(world, &panel->object(), "List", {60, -140}, {kFishRowSize.x, 640}, true);
    pocket->view = &list->object();
    // Holds the world by reference, so the world must outlive the pocket.
    pocket->_fishItemPrefUi = [&world](engine::Object& parent) { return FishRow(world, parent); };
    // Placed on the panel beside the list; inside it, the layout group would stack the message
    // like a row.
    RectTransform* empty = Place(world, &panel->object(), "emptyTtl", {0.5f, 1}, {0, -400}, {1200, 120});
    LocalizedLabel(world, &empty->object(), "Text", "Pocket empty", 48);
    pocket->emptyTtl = &empty->object();

    // The three buttons share the 1560 width: 60 to 460, 550 to 1010 and 1040 to 1500. The view
    // registry is kept as a handle and tested at the press.
    CaptionButton(world, &panel->object(), "btnGuide", "Fish guide", {0, 0}, {60, 40}, {400, 110},
                  [views = engine::Handle<UIView>(registry.getComponent<UIView>())] {
                      if (views) views->ShowView(EquipViewTypes::FishInfo);
                  },
                  kButtonColour);
    CaptionButton(world, &panel->object(), "btnSellAll", "Sell all", {0.5f, 0}, {0, 40}, {460, 110}, [pocket = pocket] { pocket->SellAllFish(); },
                  kSellColour);
    RectTransform* twice = CaptionButton(world, &panel->object(), "btnSellAllx2", "Sell all x2", {1, 0}, {-60, 40}, {460, 110},
                                         [pocket = pocket] { pocket->SellAllFishx2(); }, {0.95f, 0.62f, 0.15f, 1.0f});
    // Of the three lower buttons only this one is handed to the pocket, which can then switch it
    // apart from the others.
    pocket->btnSellAllx2 = &twice->object();
    content->setActive(false);
}

void BuildFishInfoView(engine::World& world, engine::Object& registry) {
    const auto [guide, content, panel] = MakeScreen<FishInfo>(world, registry, "FishInfo", {1400, 820});
    PanelTitle(world, panel, "Fish guide", 900)->color = {0.75f, 0.88f, 0.95f, 1.0f};
    CloseButton(world, panel, "Guide Close", [guide = guide] { guide->Close(); });

    RectTransform* name = Place(world, &panel->object(), "ttl", {0.5f, 1}, {0, -130}, {1000, 100});
    guide->ttl = Label(world, &name->object(), "Text", 60, Alignment::MiddleCenter);
    guide->ttl->bold = true;
    // Picture, text and arrows share the height of -60, so they line up. Across the 1400 panel the
    // left arrow ends at 132, the picture spans 170 to 570, the text 620 to 1240, and the right
    // arrow begins at 1268.
    guide->pic = Picture(world, &panel->object(), "pic", {0, 0.5f}, {170, -60}, {400, 400});
    RectTransform* desc = Place(world, &panel->object(), "desc", {0, 0.5f}, {620, -60}, {620, 420});
    guide->desc = Label(world, &desc->object(), "Text", 42, Alignment::MiddleLeft, 8);

    ArrowButton(world, panel, true, -60, {110, 180}, [guide = guide] { guide->btnLeft(); });
    ArrowButton(world, panel, false, -60, {110, 180}, [guide = guide] { guide->btnRight(); });
    content->setActive(false);
}

} // namespace game
