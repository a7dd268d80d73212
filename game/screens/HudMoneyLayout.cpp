/*
 * Builds the money part of the HUD in code: the gold and gem counters on the top panel and the
 * rewarded banner on the HUD content. BuildHudMoney finds both parents under the registry and
 * passes them to the two builders. Each builder creates its objects and hands them to the
 * component that will use them, MoneyUI or RewardedBanner.
 */
#include "engine/core/Log.h"
#include "game/screens/MoneyUI.h"
#include "game/screens/RewardedBanner.h"
#include "game/screens/ScreenLayoutParts.h"
#include "game/screens/ScreenLayouts.h"
#include "game/ui/InterfaceBuilder.h"

namespace game {

using namespace engine::ui;
using namespace game::ui;
using namespace game::screens;

namespace {

constexpr glm::vec2 kRewardBannerSize{380, 110};
constexpr glm::vec4 kRewardBannerColour{0.98f, 0.72f, 0.18f, 1.0f};
constexpr glm::vec4 kRewardBannerText{0.20f, 0.10f, 0.02f, 1.0f};

void MoneyCounters(engine::World& world, engine::Object& topPanel) {
    // One component serves both counters, so each label is stored in its own field.
    auto* money = topPanel.addComponent<MoneyUI>();
    RectTransform* gold = Place(world, &topPanel, "Gold Count", {0, 0.5f}, {74, 0}, {128, 64});
    money->moneyCount = Label(world, &gold->object(), "Text", MoneyUI::kRestingSize, Alignment::MiddleLeft, 2);
    money->moneyCount->bold = true;
    RectTransform* gems = Place(world, &topPanel, "Gems Count", {0.5f, 0.5f}, {122, 0}, {150, 64});
    money->gemsCount = Label(world, &gems->object(), "Text", MoneyUI::kRestingSize, Alignment::MiddleLeft, 2);
    money->gemsCount->bold = true;
    // Refers to the whole gems counter, not just its label.
    money->gemsGO = &gems->object();
}

void RewardBanner(engine::World& world, engine::Object& hudContent) {
    RectTransform* rect = Place(world, &hudContent, "Rewarded Banner", {0, 1}, {40, -150}, kRewardBannerSize);
    // On the HUD, not the banner: the banner is switched off while in, and the timing runs on.
    auto* banner = hudContent.addComponent<RewardedBanner>();
    // The component sits on another object than the banner, so it is given the banner's rect,
    // object and label explicitly.
    banner->rectTransform = rect;
    MakeButton(rect, {}, kRewardBannerColour);
    banner->btnRewarded = &rect->object();
    Picture(world, &rect->object(), "Coins", {0, 0.5f}, {14, 0}, {84, 84}, kGoldPicture);
    RectTransform* count = Place(world, &rect->object(), "moneyCount", {0, 0.5f}, {106, 0}, {180, 90});
    banner->moneyCount = Label(world, &count->object(), "Text", 54, Alignment::MiddleLeft, 2);
    banner->moneyCount->bold = true;
    banner->moneyCount->color = kRewardBannerText;
    RectTransform* play = Place(world, &rect->object(), "Play", {1, 0.5f}, {-12, 0}, {76, 76});
    auto* disc = play->object().addComponent<Image>();
    disc->sprite = "circle";
    disc->color = {0.15f, 0.55f, 0.25f, 1.0f};
    // Keeps the disc out of pointer hits, so a press on it reaches the banner's button.
    disc->raycastTarget = false;
    Symbol(world, &play->object(), "Sign", "▶", 44);
}

} // namespace

void BuildHudMoney(engine::World& world, engine::Object& registry) {
    engine::Object* hud = registry.findChild("GamePlay/Content");
    engine::Object* topPanel = hud ? hud->findChild("Top Panel") : nullptr;
    // Without the top panel nothing is built, not even the banner, which hangs on the HUD itself.
    // Past this line hud cannot be null, since the panel was found through it.
    if (!topPanel) return engine::Log::warning("money display: the HUD has no top panel");
    MoneyCounters(world, *topPanel);
    RewardBanner(world, *hud);
}

} // namespace game
