/*
 * Builds the in-app shop's object tree in code and hands its parts to the InAppShop component.
 * BuildInAppShopView lays out the title, close button, purse, a left column for page buttons and a
 * scrolling grid for offers. It creates no button or card itself: it stores two factories, and
 * each call of one builds a single page button or offer card under the parent it is given.
 * OfferCard and PageButtonOf attach the component first and then fill its handles with the labels,
 * pictures and containers they place, so the component can drive them without searching by name.
 */
#include "engine/ui/LayoutGroup.h"
#include "game/screens/InAppItemUI.h"
#include "game/screens/InAppShop.h"
#include "game/screens/ScreenLayoutParts.h"
#include "game/screens/ScreenLayouts.h"
#include "game/screens/ShopLeftButtonUI.h"
#include "game/ui/InterfaceBuilder.h"

#include <string>

namespace game {

using namespace engine::ui;
using namespace game::ui;
using namespace game::screens;

namespace {

// Shared by the card's rectangle, the grid's cell and the viewport's area, so a change here keeps
// the three in step. The offsets inside OfferCard are fixed numbers and have to be checked by
// hand.
constexpr glm::vec2 kOfferCardSize{330, 400};
constexpr float kOfferCardSpacing = 16;
constexpr int kOfferColumns = 4;
constexpr glm::vec2 kPageButtonSize{300, 180};
constexpr glm::vec2 kOfferBadgeSize{150, 40};
constexpr glm::vec4 kOfferPriceColour{0.20f, 0.72f, 0.36f, 1.0f};

// A badge in the card's upper left corner, off until the card's kind carries it.
engine::Object* OfferBadge(engine::World& world, engine::Object* card, const std::string& name, const std::string& key, glm::vec4 colour) {
    // The 60 units down match the end of the card's title strip, which starts at 6 and is 54 high,
    // so a badge doesn't cover the title.
    RectTransform* rect = Place(world, card, name, {0, 1}, {8, -60}, kOfferBadgeSize);
    Panel(rect, colour)->raycastTarget = false;
    LocalizedLabel(world, &rect->object(), "Text", key, 26, Alignment::MiddleCenter, 4)->bold = true;
    rect->object().setActive(false);
    return &rect->object();
}

// The six badges are built at one and the same spot, so two switched on together would cover each
// other. The crown has the opposite corner and can appear beside a badge.
void OfferBadges(engine::World& world, engine::Object* self, InAppItemUI& card) {
    card.cool = OfferBadge(world, self, "cool", "Badge cool", {0.25f, 0.55f, 0.95f, 1.0f});
    card.popular = OfferBadge(world, self, "popular", "Badge popular", {0.90f, 0.35f, 0.45f, 1.0f});
    card.bestValue = OfferBadge(world, self, "bestValue", "Badge best value", {0.95f, 0.55f, 0.15f, 1.0f});
    card.limited = OfferBadge(world, self, "limited", "Badge limited", {0.60f, 0.30f, 0.85f, 1.0f});
    card.new_offer = OfferBadge(world, self, "new_offer", "Badge new", {0.20f, 0.70f, 0.40f, 1.0f});
    card.best_offer = OfferBadge(world, self, "best_offer", "Badge best offer", {0.85f, 0.20f, 0.20f, 1.0f});
    RectTransform* crown = Place(world, self, "crown", {1, 1}, {-8, -56}, {60, 50});
    Symbol(world, &crown->object(), "Sign", "♛", 46)->color = kGoldText;
    crown->object().setActive(false);
    card.crown = &crown->object();
}

// Builds one card with its alternative blocks all present. The count block, the spear attributes
// and the other attributes occupy the same middle band, and apart from the badges and crown
// nothing is switched off here, so the card's user has to choose what stays visible.
InAppItemUI* OfferCard(engine::World& world, engine::Object& parent) {
    RectTransform* rect = Place(world, &parent, "Card", {0, 1}, {0, 0}, kOfferCardSize);
    auto* card = rect->object().addComponent<InAppItemUI>();
    card->button = MakeButton(rect, {}, kCardColour);
    engine::Object* self = &rect->object();
    // Leaves 14 units on either side of a centred part: 330 - 28 = 302.
    const float inner = kOfferCardSize.x - 28;

    RectTransform* title = Place(world, self, "title", {0.5f, 1}, {0, -6}, {inner, 54});
    card->title = Label(world, &title->object(), "Text", 32, Alignment::MiddleCenter, 4);
    card->title->bold = true;
    card->_image = Picture(world, self, "icon", {0.5f, 1}, {0, -60}, {120, 120});
    OfferBadges(world, self, *card);

    RectTransform* pack = Place(world, self, "countGO", {0.5f, 1}, {0, -190}, {inner, 56});
    // The gold and gem signs share one position in front of the count, so just one of them should
    // be on at a time.
    card->imgGoldCnt = &Picture(world, &pack->object(), "imgGoldCnt", {0, 0.5f}, {40, 0}, {52, 52}, kGoldPicture)->object();
    card->imgGemsCnt = &Picture(world, &pack->object(), "imgGemsCnt", {0, 0.5f}, {40, 0}, {52, 52}, kGemPicture)->object();
    // Starts right of the sign, which ends at 40 + 52 = 92, and is 302 - 120 = 182 wide, so it
    // ends at 282, inside the block.
    RectTransform* count = Place(world, &pack->object(), "count", {0, 0.5f}, {100, 0}, {inner - 120, 56});
    card->count = Label(world, &count->object(), "Text", 44, Alignment::MiddleLeft, 2);
    card->count->bold = true;
    card->count->color = kGoldText;
    card->countGO = &pack->object();

    RectTransform* spear = Place(world, self, "spearInfo", {0.5f, 1}, {0, -186}, {inner, 4 * kLineHeight});
    card->damageTxt = AttributeLine(world, &spear->object(), 0, "Damage", inner);
    card->healthTxt = AttributeLine(world, &spear->object(), 1, "Durability", inner);
    card->distanceTxt = AttributeLine(world, &spear->object(), 2, "Range", inner);
    card->RadiusTxt = AttributeLine(world, &spear->object(), 3, "Aim", inner);
    card->spearInfo = &spear->object();
    // Has three lines but keeps the height of four, so its lines sit level with the first three of
    // the spear block.
    RectTransform* others = Place(world, self, "OthersInfo", {0.5f, 1}, {0, -186}, {inner, 4 * kLineHeight});
    card->oxygenTxt = AttributeLine(world, &others->object(), 0, "Air", inner);
    card->speedTxt = AttributeLine(world, &others->object(), 1, "Speed", inner);
    card->stealthTxt = AttributeLine(world, &others->object(), 2, "Stealth", inner);
    card->OthersInfo = &others->object();

    RectTransform* price = Place(world, self, "price", {0.5f, 0}, {0, 10}, {inner, 60});
    Panel(price, kOfferPriceColour)->raycastTarget = false;
    // As with the count, the gem and gold signs overlap and the price's currency decides which one
    // may stay on.
    card->gemPriceIcon = &Picture(world, &price->object(), "gemPriceIcon", {0, 0.5f}, {60, 0}, {48, 48}, kGemPicture)->object();
    card->goldIcon = &Picture(world, &price->object(), "goldIcon", {0, 0.5f}, {60, 0}, {48, 48}, kGoldPicture)->object();
    RectTransform* amount = Place(world, &price->object(), "Amount", {0, 0.5f}, {116, 0}, {inner - 150, 60});
    card->price = Label(world, &amount->object(), "Text", 40, Alignment::MiddleLeft, 4);
    card->price->bold = true;
    return card;
}

ShopLeftButtonUI* PageButtonOf(engine::World& world, engine::Object& parent) {
    RectTransform* rect = Place(world, &parent, "Page", {0, 1}, {0, 0}, kPageButtonSize);
    auto* button = rect->object().addComponent<ShopLeftButtonUI>();
    button->button = MakeButton(rect, {}, InAppShop::kNotSelected);
    // The background is the Image on the button's own object, while the icon is a child, so
    // tinting bg leaves the icon's colour alone.
    button->bg = rect->object().getComponent<Image>();
    button->icon = Picture(world, &rect->object(), "icon", {0.5f, 1}, {0, -10}, {104, 104});
    RectTransform* title = Place(world, &rect->object(), "title", {0.5f, 0}, {0, 6}, {kPageButtonSize.x - 20, 58});
    button->title = Label(world, &title->object(), "Text", 38, Alignment::MiddleCenter, 4);
    button->title->bold = true;
    return button;
}

} // namespace

void BuildInAppShopView(engine::World& world, engine::Object& registry) {
    const auto [shop, content, panel] = MakeScreen<InAppShop>(world, registry, "InAppShop", {1800, 1000});
    RectTransform* title = Place(world, &panel->object(), "Title", {0.5f, 1}, {0, -24}, {900, 100});
    shop->title = Label(world, &title->object(), "Text", 64, Alignment::MiddleCenter);
    shop->title->bold = true;
    // The init capture gives the closure its own copy of shop, since the local binding is gone by
    // the time the button is pressed.
    CloseButton(world, panel, "InAppShop Close", [shop = shop] { shop->Close(); });
    Purse(world, panel, true);

    // Room for three page buttons with two gaps: 3 * 180 + 2 * 24 = 588 high. The three icons set
    // below match that number, and a fourth page would need a taller column.
    RectTransform* pages = Place(world, &panel->object(), "Pages", {0, 1}, {30, -150}, {kPageButtonSize.x, 3 * kPageButtonSize.y + 2 * 24});
    auto* column = pages->object().addComponent<VerticalLayoutGroup>();
    column->spacing = 24;
    shop->leftBtnContainer = &pages->object();
    // The factory keeps a reference to the world, which must therefore outlive the shop's use of
    // it. The same goes for the card factory below.
    shop->shopLeftBtnTemplate = [&world](engine::Object& parent) { return PageButtonOf(world, parent); };
    shop->leftBtnIcons = {"Icons/Mask3", kGoldPicture, kGemPicture};

    // Four columns and two visible rows: 4 * 330 + 3 * 16 = 1368 wide and 2 * 400 + 16 = 816 high.
    // Placed at 360, 150 it ends at 1728, 966, inside the 1800 by 1000 panel; further rows are
    // reached by scrolling.
    const glm::vec2 area{kOfferColumns * kOfferCardSize.x + (kOfferColumns - 1) * kOfferCardSpacing, 2 * kOfferCardSize.y + kOfferCardSpacing};
    RectTransform* cards = ScrollViewport(world, &panel->object(), "Cards", {360, -150}, area, true);
    auto* grid = cards->object().addComponent<GridLayoutGroup>();
    grid->cellSize = kOfferCardSize;
    grid->spacing = {kOfferCardSpacing, kOfferCardSpacing};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Must agree with the column count used for the area above, or cards would be cut off or leave
    // a gap at the right.
    grid->constraintCount = kOfferColumns;
    shop->storeItemsContainer = &cards->object();
    shop->storeItemUITemplate = [&world](engine::Object& parent) { return OfferCard(world, parent); };
    content->setActive(false);
}

} // namespace game
