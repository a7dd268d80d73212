/*
 * Builds the object trees of the shop, its detail panel and the upgrade panel, and hands the
 * finished parts to the view components through their fields. Screens are made once and left
 * hidden. Cards, category tabs, separators and worn-item pictures are instead given to ShopUI as
 * factory functions, which it calls later with the parent to build under. Those factories hold the
 * world by reference, so it must outlive the shop.
 */
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "game/screens/InfoUI.h"
#include "game/screens/InventoryCategoryBtn.h"
#include "game/screens/ScreenLayoutParts.h"
#include "game/screens/ScreenLayouts.h"
#include "game/screens/ShopUI.h"
#include "game/screens/ShopsItemUI.h"
#include "game/screens/UpgradeView.h"
#include "game/ui/InterfaceBuilder.h"
#include "game/views/UIView.h"

#include <utility>
#include <vector>

namespace game {

using namespace engine::ui;
using namespace game::ui;
using namespace game::screens;

namespace {

// Card, the grid cell and the scroll viewport all derive from this size. Changing it also shifts
// the gaps inside a card, whose vertical positions are plain numbers.
constexpr glm::vec2 kCardSize{326, 404};
constexpr glm::vec2 kCardSpacing{15, 14};
constexpr glm::vec2 kFigureSize{400, 400};
constexpr glm::vec4 kWearColour{0.30f, 0.45f, 0.85f, 1.0f};

// Fixes the row width at 326 - 28 = 298, the same as Group's, so the caption and value columns
// fill the group exactly.
Text* AttributeLine(engine::World& world, engine::Object* group, int line, const std::string& key) {
    return screens::AttributeLine(world, group, line, key, kCardSize.x - 28);
}

// Holds up to four attribute rows: 4 * 34 = 136 high from 200 below the card's top, so it ends at
// 336. The bottom buttons begin at 404 - 10 - 56 = 338, which leaves 2 units; a fifth row would
// run under them.
engine::Object* Group(engine::World& world, engine::Object* card, const std::string& name) {
    return &Place(world, card, name, {0.5f, 1}, {0, -200}, {kCardSize.x - 28, 4 * kLineHeight})->object();
}

// Builds one empty card; the texts, icon and states come later from ShopsItemUI::Init. The button
// callbacks keep a plain pointer to the card component, which sits on the object that is also the
// buttons' parent.
ShopsItemUI* Card(engine::World& world, engine::Object& parent) {
    // The position is left at zero because the grid layout group places the card.
    RectTransform* rect = Place(world, &parent, "Card", {0, 1}, {0, 0}, kCardSize);
    Panel(rect, kCardColour);
    auto* card = rect->object().addComponent<ShopsItemUI>();
    engine::Object* self = &rect->object();

    // The title is 326 - 80 = 246 wide and ends at 258, just short of the info button, whose left
    // edge is at 326 - 10 - 52 = 264.
    RectTransform* title = Place(world, self, "title", {0, 1}, {12, -8}, {kCardSize.x - 80, 56});
    card->title = Label(world, &title->object(), "Text", 32, Alignment::MiddleLeft, 6);
    card->title->bold = true;
    RectTransform* info = Place(world, self, "btnInfo", {1, 1}, {-10, -10}, {52, 52});
    card->btnInfo = MakeButton(info, [card] { card->ShowInfo(); });
    Symbol(world, &info->object(), "Sign", "i", 38)->bold = true;

    card->icon = Picture(world, self, "icon", {0, 1}, {14, -62}, {118, 118});
    // The worn badge overlaps the icon's upper left corner and is made after it, so it is drawn on
    // top.
    RectTransform* worn = Place(world, self, "isPutOn", {0, 1}, {8, -60}, {48, 48});
    auto* badge = worn->object().addComponent<Image>();
    badge->sprite = "circle";
    badge->color = {0.2f, 0.78f, 0.4f, 1.0f};
    badge->raycastTarget = false;
    Symbol(world, &worn->object(), "Sign", "✔", 34);
    card->isPutOn = &worn->object();

    // Two tags of 48 with a gap of 8 make the 104 of height. Mind the field names: priceSilver
    // carries the amount beside the gold picture, and priceGold the amount beside the gem picture.
    // The whole box is kept as well, so both prices can be switched together.
    RectTransform* prices = Place(world, self, "prices", {1, 1}, {-14, -76}, {164, 104});
    const PriceTagParts gold = PriceTag(world, &prices->object(), "priceSilverObj", {0, 1}, {0, 0}, {164, 48}, kGoldPicture);
    card->priceSilverObj = gold.group;
    card->priceSilver = gold.amount;
    const PriceTagParts gems = PriceTag(world, &prices->object(), "priceGoldObj", {0, 1}, {0, -56}, {164, 48}, kGemPicture);
    card->priceGoldObj = gems.group;
    card->priceGold = gems.amount;
    card->prices = &prices->object();

    // The bar only displays a value: it is not interactable and takes no pointer. Its fill starts
    // with zero width at the left edge and is sized through the slider's fillRect. The bar starts
    // hidden and has to be activated for a card that needs it.
    RectTransform* bar = Place(world, self, "slider", {0.5f, 1}, {0, -184}, {kCardSize.x - 32, 14});
    Panel(bar, {0, 0, 0, 0.6f})->raycastTarget = false;
    RectTransform* fill = Place(world, &bar->object(), "Fill", {0, 0.5f}, {0, 0}, {0, 14});
    Panel(fill, {0.35f, 0.9f, 0.45f, 1.0f})->raycastTarget = false;
    auto* slider = bar->object().addComponent<Slider>();
    slider->fillRect = fill;
    slider->interactable = false;
    card->slider = slider;
    bar->object().setActive(false);

    // This group and OthersInfo occupy the same rectangle, so a card can show only one of them
    // without the rows overlapping.
    engine::Object* spear = Group(world, self, "spearInfo");
    card->damageTxt = AttributeLine(world, spear, 0, "Damage");
    card->healthTxt = AttributeLine(world, spear, 1, "Durability");
    card->distanceTxt = AttributeLine(world, spear, 2, "Range");
    card->RadiusTxt = AttributeLine(world, spear, 3, "Aim");
    card->spearInfo = spear;
    engine::Object* others = Group(world, self, "OthersInfo");
    card->oxygenTxt = AttributeLine(world, others, 0, "Air");
    card->speedTxt = AttributeLine(world, others, 1, "Speed");
    card->stealthTxt = AttributeLine(world, others, 2, "Stealth");
    card->OthersInfo = others;

    const glm::vec2 buttonSize{kCardSize.x - 28, 56};
    // Buy and wear share one place and one handler, so only one should be visible at a time, and
    // onClick has to tell from the card's state which action is meant. The wear button is put
    // together by hand because its label is kept for later changes, whereas Buy has a fixed
    // caption.
    RectTransform* buy = CaptionButton(world, self, "btnBuy", "Buy", {0.5f, 0}, {0, 10}, buttonSize, [card] { card->onClick(); }, kSellColour, 36);
    card->btnBuy = buy->object().getComponent<Button>();
    RectTransform* wear = Place(world, self, "btnWear", {0.5f, 0}, {0, 10}, buttonSize);
    card->btnWear = MakeButton(wear, [card] { card->onClick(); }, kWearColour);
    card->btnWearLabel = Label(world, &wear->object(), "Label", 36, Alignment::MiddleCenter);
    card->btnWearLabel->bold = true;
    return card;
}

// The tab's button has no action yet; ShopUI passes one to Init. The marker covers the whole
// button to show the selection and takes no pointer, so presses still reach the button. The
// picture is made after the marker, or the marker would hide it.
InventoryCategoryBtn* CategoryTab(engine::World& world, engine::Object& parent) {
    RectTransform* rect = Place(world, &parent, "Tab", {0, 1}, {0, 0}, {170, 120});
    auto* tab = rect->object().addComponent<InventoryCategoryBtn>();
    tab->button = MakeButton(rect, {}, {0.10f, 0.32f, 0.46f, 1.0f});
    RectTransform* marker = Place(world, &rect->object(), "tab", {0.5f, 0}, {0, 0}, {170, 120});
    Panel(marker, {0.20f, 0.62f, 0.80f, 1.0f})->raycastTarget = false;
    RectTransform* sign = Place(world, &marker->object(), "Sign", {1, 1}, {-6, -6}, {36, 36});
    Label(world, &sign->object(), "Text", 26, Alignment::MiddleCenter, 0)->text = "●";
    tab->tab = &marker->object();
    tab->image = Picture(world, &rect->object(), "image", {0.5f, 0.5f}, {0, 0}, {104, 104});
    return tab;
}

// Fills the column left of the cards: the diver, the level badge with its experience bar, and the
// parameter text. Only the parts that ShopUI updates are stored in it.
void DiverColumn(engine::World& world, RectTransform* panel, ShopUI& shop) {
    RectTransform* figure = Place(world, &panel->object(), "Figure", {0, 1}, {40, -170}, kFigureSize);
    Panel(figure, {0.02f, 0.10f, 0.17f, 0.9f});
    RectTransform* person = Stretch(world, &figure->object(), "personView");
    // The bare diver is always there; worn items are drawn over it, their back parts behind.
    Picture(world, &person->object(), "Body", {0.5f, 0.5f}, {0, 0}, kFigureSize, "Person/NakedBody");
    shop.personView = &person->object();
    // A worn picture has the body's size and centre, so the item art lines up with the diver
    // without offsets of its own.
    shop.personEquipPref = [&world](engine::Object& parent) {
        return Picture(world, &parent, "Worn", {0.5f, 0.5f}, {0, 0}, kFigureSize);
    };

    RectTransform* badge = Place(world, &panel->object(), "Level Badge", {0, 1}, {40, -594}, {116, 116});
    auto* circle = badge->object().addComponent<Image>();
    circle->sprite = "circle";
    circle->color = {0.95f, 0.72f, 0.2f, 1.0f};
    shop.userLevel = Label(world, &badge->object(), "userLevel", 54, Alignment::MiddleCenter, 10);
    shop.userLevel->bold = true;
    RectTransform* caption = Place(world, &panel->object(), "Level Caption", {0, 1}, {172, -594}, {268, 56});
    LocalizedLabel(world, &caption->object(), "Text", "Level", 36, Alignment::MiddleLeft)->color = kLabelColour;
    RectTransform* bar = Place(world, &panel->object(), "Experience", {0, 1}, {180, -664}, {260, 30});
    Panel(bar, {0, 0, 0, 0.6f});
    // The fill is inset by 3 on each side, which leaves 254 by 24 inside the 260 by 30 bar. It is
    // a Filled image because ShopUI::ShowLevel drives it by fillAmount rather than by width.
    RectTransform* fill = Stretch(world, &bar->object(), "userExperience");
    fill->setOffsetMin({3, 3});
    fill->setOffsetMax({-3, -3});
    auto* image = fill->object().addComponent<Image>();
    image->type = ImageType::Filled;
    image->color = {0.95f, 0.78f, 0.25f, 1.0f};
    shop.userExperience = image;

    // One text holds all the lines that ShopUI::ShowParameters writes, separated by line breaks,
    // so it is aligned to the top.
    RectTransform* params = Place(world, &panel->object(), "playersParams", {0, 1}, {40, -730}, {400, 240});
    shop.playersParams = Label(world, &params->object(), "Text", 32, Alignment::UpperLeft, 8);
}

// The panel is built under the shop's content, so hiding the shop hides it too, but it has a
// content object of its own that opens and closes separately. It gets a pointer back to the shop.
InfoUI* DetailPanel(engine::World& world, engine::Object* shopContent, ShopUI& shop) {
    const auto [info, content, panel] = MakeScreen<InfoUI>(world, *shopContent, "Info", {1200, 700});
    CloseButton(world, panel, "Info Close", [info = info] { info->Close(); });
    RectTransform* title = Place(world, &panel->object(), "title", {0.5f, 1}, {0, -24}, {900, 100});
    info->title = Label(world, &title->object(), "Text", 60, Alignment::MiddleCenter);
    info->title->bold = true;
    info->pic = Picture(world, &panel->object(), "pic", {0, 0.5f}, {150, 10}, {340, 340});
    RectTransform* desc = Place(world, &panel->object(), "description", {0, 1}, {530, -150}, {540, 300});
    info->description = Label(world, &desc->object(), "Text", 40, Alignment::MiddleLeft, 8);
    // As on the cards, priceSilver is the gold amount and priceGold the gem amount. Only the gem
    // tag's group is kept, so only that tag can be hidden as a whole through the view.
    const PriceTagParts gold = PriceTag(world, &panel->object(), "priceSilver", {0, 0}, {530, 170}, {220, 64}, kGoldPicture);
    info->priceSilver = gold.amount;
    const PriceTagParts gems = PriceTag(world, &panel->object(), "priceGold", {0, 0}, {780, 170}, {180, 64}, kGemPicture);
    info->priceGold = gems.amount;
    info->priceGoldObj = gems.group;
    RectTransform* buy = CaptionButton(world, &panel->object(), "buyItem", "Buy", {0.5f, 0}, {0, 36}, {420, 104}, [info = info] { info->BuyBoundItem(); },
                                       kSellColour);
    info->buyItem = buy->object().getComponent<Button>();
    ArrowButton(world, panel, true, 10, {100, 160}, [info = info] { info->btnLeft(); });
    ArrowButton(world, panel, false, 10, {100, 160}, [info = info] { info->btnRight(); });
    info->_shopView = &shop;
    content->setActive(false);
    return info;
}

} // namespace

// Wires the shop together. The detail panel comes last because it needs the finished ShopUI and
// must be drawn over the cards. The content is hidden at the end; ShopUI::Show activates it.
void BuildShopView(engine::World& world, engine::Object& registry) {
    const auto [shop, content, panel] = MakeScreen<ShopUI>(world, registry, "Shop", {1860, 1000});
    CloseButton(world, panel, "Shop Close", [shop = shop] { shop->Close(); });

    RectTransform* tabs = Place(world, &panel->object(), "Tabs", {0, 1}, {480, -24}, {1000, 120});
    auto* row = tabs->object().addComponent<HorizontalLayoutGroup>();
    row->spacing = 8;
    row->childAlignment = Alignment::MiddleLeft;
    shop->categoriesParent = &tabs->object();
    // Called once for each category when the shop first opens; the row's layout group then places
    // the tabs and the separators between them.
    shop->categoriesPref = [&world](engine::Object& parent) { return CategoryTab(world, parent); };
    shop->categoriesSeparator = [&world](engine::Object& parent) {
        Panel(Place(world, &parent, "Separator", {0, 1}, {0, 0}, {6, 90}), {0.4f, 0.6f, 0.7f, 0.8f});
    };
    Purse(world, panel, true);

    DiverColumn(world, panel, *shop);
    // Two rows of four: a whole tab shows at once, and a longer one scrolls sideways.
    RectTransform* cards = ScrollViewport(world, &panel->object(), "Cards", {480, -160}, {4 * kCardSize.x + 3 * kCardSpacing.x, 2 * kCardSize.y + kCardSpacing.y}, false);
    // The viewport is 4 * 326 + 3 * 15 = 1349 wide and 2 * 404 + 14 = 822 high. With the row count
    // fixed at two, nine cards need five columns, 1690 wide, so the extra width scrolls instead of
    // adding a third row.
    auto* grid = cards->object().addComponent<GridLayoutGroup>();
    grid->cellSize = kCardSize;
    grid->spacing = kCardSpacing;
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 2;
    shop->view = &cards->object();
    shop->shopsItemUi = [&world](engine::Object& parent) { return Card(world, parent); };
    shop->infoUi = DetailPanel(world, content, *shop);
    content->setActive(false);
}

// Builds a short notice whose button leads to the shop. The UIView must already be on the registry
// object when this runs: it is looked up once here, and without it the button only closes the
// panel.
void BuildUpgradeView(engine::World& world, engine::Object& registry) {
    const auto [upgrade, content, panel] = MakeScreen<UpgradeView>(world, registry, "Upgrade", {1000, 560});
    PanelTitle(world, panel, "Upgrade", 700);
    CloseButton(world, panel, "Upgrade Close", [upgrade = upgrade] { upgrade->Close(); });
    RectTransform* text = Place(world, &panel->object(), "Text", {0.5f, 1}, {0, -150}, {860, 200});
    upgrade->param.emplace_back(LocalizedLabel(world, &text->object(), "Text", "Upgrade desc", 44));
    CaptionButton(world, &panel->object(), "Upgrade Shop", "Shop", {0.5f, 0}, {0, 50}, {440, 110},
                  [upgrade = upgrade, views = engine::Handle<UIView>(registry.getComponent<UIView>())] {
                      // Closes this panel before the shop is shown, so the two are not open
                      // together. The handle is tested at each press.
                      upgrade->Close();
                      if (views) views->ShowView(EquipViewTypes::Shop);
                  },
                  kButtonColour);
    content->setActive(false);
}

} // namespace game
