/*
 * Builds the object trees of the diving HUD, the menu and the settings under the view registry,
 * and wires their buttons. Each builder makes a view root, adds the view's component, fills a
 * content object and hands the component handles to the parts it will drive. Content is switched
 * off at the end, so a screen stays hidden until its view shows it. Button actions capture the
 * component or the registry, which must therefore outlive the buttons.
 */
#include "game/ui/HudLayout.h"

#include "engine/core/Engine.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "game/localization/Languages.h"
#include "game/ui/FlagSprites.h"
#include "game/ui/GamePlayUI.h"
#include "game/ui/InterfaceBuilder.h"
#include "game/ui/LanguageUIItem.h"
#include "game/ui/QuestLayout.h"
#include "game/ui/Settings.h"
#include "game/views/MenuUI.h"
#include "game/views/UIView.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

using namespace engine::ui;
using namespace game::ui;

namespace {

void HudParts(engine::World& world, engine::Object* content, GamePlayUI& hud) {
    // The anchor is also the pivot, so the offset runs from the parent's corner to the same corner
    // of the part: this strip starts 40 in from the left and 36 down from the top.
    RectTransform* quest = Place(world, content, "Task Line", {0, 1}, {40, -36}, {600, 76});
    BuildQuestStrip(world, *quest);
    hud.quest = &quest->object();

    RectTransform* top = Place(world, content, "Top Panel", {0.5f, 1}, {0, -36}, {420, 76});
    Panel(top);
    auto* coin = Place(world, &top->object(), "Gold Icon", {0, 0.5f}, {20, 0}, {48, 48})->object().addComponent<Image>();
    coin->sprite = "circle";
    coin->color = {1.0f, 0.8f, 0.25f, 1.0f};
    auto* gem = Place(world, &top->object(), "Gems Icon", {0.5f, 0.5f}, {20, 0}, {44, 44})->object().addComponent<Image>();
    gem->sprite = "circle";
    gem->color = {0.35f, 0.85f, 0.95f, 1.0f};
    hud.topPanel1 = &top->object();

    // The top panel ends at 36 + 76 = 112 below the top edge, so a start at 128 leaves a gap of
    // 16.
    RectTransform* oxygen = Place(world, content, "Oxygen", {0.5f, 1}, {0, -128}, {560, 34});
    Panel(oxygen, {0, 0, 0, 0.55f});
    RectTransform* fillRect = Stretch(world, &oxygen->object(), "Oxygen Fill");
    // The inset of 4 on each side leaves a 552 by 26 fill inside the 560 by 34 bar, with the dark
    // panel showing as a frame.
    fillRect->setOffsetMin({4, 4});
    fillRect->setOffsetMax({-4, -4});
    auto* fill = fillRect->object().addComponent<Image>();
    fill->type = ImageType::Filled;
    fill->color = {0.35f, 0.85f, 1.0f, 1.0f};
    hud.oxygenFill = fill;
    hud.oxygenText = Label(world, &oxygen->object(), "Oxygen Text", 26, Alignment::MiddleCenter, 4);
    hud.oxygen = &oxygen->object();

    // Centred like the top panel, whose right edge is at 210. This button spans 252 to 328, so
    // widening the panel by more than 84 would make them overlap.
    RectTransform* shop = Place(world, content, "HUD In-Game Shop", {0.5f, 1}, {290, -36}, {76, 76});
    MakeButton(shop, [&hud] { hud.ShowInAppShop(); }, {0.95f, 0.7f, 0.2f, 1.0f});
    Symbol(world, &shop->object(), "Plus", "+", 54);
    hud.btnInAppShop = &shop->object();
    // Registering the button lets the HUD's Show hide it when the registry has no in-app shop
    // view.
    hud.viewButtons.push_back({&shop->object(), EquipViewTypes::InAppShop});

    RectTransform* menu = Place(world, content, "Menu Button", {1, 1}, {-40, -36}, {110, 96});
    MakeButton(menu, [&hud] { hud.ShowLeftMenu(); });
    Symbol(world, &menu->object(), "Bars", "☰", 56);
}

void SideMenu(engine::World& world, engine::Object* content, GamePlayUI& hud) {
    // Hangs below the menu button and is as tall as the buttons it holds.
    RectTransform* side = Place(world, content, "Side Menu", {1, 1}, {-24, -150}, {500, 0});
    Panel(side);
    // The height of 0 given above is replaced by what the column needs: ten entries of 72 with
    // nine gaps of 6 take 774 before padding, and less when some are hidden.
    side->object().addComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    auto* column = side->object().addComponent<VerticalLayoutGroup>();
    column->padding = {28, 28, 20, 20};
    column->spacing = 6;
    column->controlChildWidth = true; // the entries keep their own height, whatever their label would ask
    column->childForceExpandWidth = true;
    // Init reads the open position from this rectangle, so it must be placed by then. With x = -24
    // and a closed offset of -550, the closed menu sits at 526, which puts its 500-wide body
    // wholly past the right edge.
    hud.rectTransform = side;

    // One menu line: object name, string-table key, the view it depends on, and the HUD method a
    // press calls. The view only decides whether the line is shown. The tournament line, for one,
    // depends on the lobby view but runs the tournament hook.
    struct Entry {
        const char* name;
        const char* key;
        EquipViewTypes view;
        void (GamePlayUI::*open)();
    };
    const std::vector<Entry> entries{
        {"Side Menu Close", "Close", EquipViewTypes::None, &GamePlayUI::CloseLeftMenu},
        {"Side Menu Shop", "Shop", EquipViewTypes::Shop, &GamePlayUI::ShowShop},
        {"Side Menu In-Game Shop", "In-game shop", EquipViewTypes::InAppShop, &GamePlayUI::ShowInAppShop},
        {"Side Menu Fish Pocket", "Pocket", EquipViewTypes::FishingPond, &GamePlayUI::ShowFishingPond},
        {"Side Menu Fish Guide", "Fish guide", EquipViewTypes::FishInfo, &GamePlayUI::ShowFishInfo},
        {"Side Menu Lucky Spin", "LuckySpin", EquipViewTypes::LuckySpin, &GamePlayUI::ShowLuckySpin},
        {"Side Menu Lakes", "Lakes", EquipViewTypes::Lakes, &GamePlayUI::ShowLakes},
        {"Side Menu Tournament", "Tournament", EquipViewTypes::Lobby, &GamePlayUI::ShowTournament},
        {"Side Menu Settings", "380", EquipViewTypes::Settings, &GamePlayUI::ShowSettings},
        {"Side Menu Menu", "Menu", EquipViewTypes::Menu, &GamePlayUI::ShowMenu},
    };
    for (const Entry& entry : entries) {
        // Every entry fits under the menu button on the shortest screens, a lucky spin included.
        RectTransform* rect = Place(world, &side->object(), entry.name, {0, 1}, {0, 0}, {0, 72});
        // The method pointer is copied into the action because the entries list is gone once this
        // function returns.
        MakeButton(rect, [&hud, open = entry.open] { (hud.*open)(); });
        LocalizedLabel(world, &rect->object(), "Label", entry.key, 40);
        // None marks an entry that depends on no view, so the close button is left out of the list
        // and stays visible.
        if (entry.view != EquipViewTypes::None) hud.viewButtons.push_back({&rect->object(), entry.view});
        if (entry.view == EquipViewTypes::InAppShop) hud.mainMenuBtnInApp = &rect->object();
    }
    // ShowLeftMenu switches the menu on before sliding it in. CloseLeftMenu only slides it out and
    // leaves it active.
    side->object().setActive(false);
}

} // namespace

void BuildGamePlayView(engine::World& world, UIView& registry) {
    engine::Object* root = ViewRoot(world, registry.object(), "GamePlay");
    auto* hud = root->addComponent<GamePlayUI>();
    engine::Object* content = &Stretch(world, root, "Content")->object();
    hud->content = content;
    HudParts(world, content, *hud);
    SideMenu(world, content, *hud);
    content->setActive(false);
}

void BuildMenuView(engine::World& world, UIView& registry) {
    engine::Object* root = ViewRoot(world, registry.object(), "Menu");
    auto* menu = root->addComponent<MenuUI>();
    engine::Object* content = &Stretch(world, root, "Content")->object();
    menu->content = content;
    RectTransform* panel = ScreenPanel(world, content, {760, 640});
    RectTransform* title = Place(world, &panel->object(), "Title", {0.5f, 1}, {0, -30}, {680, 110});
    LocalizedLabel(world, &title->object(), "Text", "Menu", 64)->bold = true;
    // A plain pointer copied into the actions below, so the registry must live as long as the
    // menu's buttons.
    UIView* views = &registry;
    const std::vector<std::pair<const char*, std::pair<const char*, std::function<void()>>>> buttons{
        {"Menu Continue", {"Continue", [views] { views->HideView(EquipViewTypes::Menu); }}},
        {"Menu Settings", {"380", [views] { views->ShowView(EquipViewTypes::Settings); }}},
        {"Menu Quit", {"Quit", [menu] { menu->engine().quit(0); }}},
    };
    // Buttons are 110 tall and 140 apart, so their tops lie at -190, -330 and -470. The last ends
    // at -580, leaving 60 of the panel's 640; a fourth would need a taller panel.
    float y = -190;
    for (const auto& [name, labelAndAction] : buttons) {
        RectTransform* rect = Place(world, &panel->object(), name, {0.5f, 1}, {0, y}, {520, 110});
        MakeButton(rect, labelAndAction.second);
        LocalizedLabel(world, &rect->object(), "Label", labelAndAction.first, 44);
        y -= 140;
    }
    content->setActive(false);
}

namespace {

LanguageUIItem* LanguageEntry(engine::World& world, engine::Object& parent) {
    RectTransform* rect = Place(world, &parent, "Language", {0, 1}, {0, 0}, {136, 96});
    // The empty action adds no listener here; the button is handed to the item instead.
    Button* button = MakeButton(rect, {}, {0.2f, 0.3f, 0.4f, 1.0f});
    auto* item = rect->object().addComponent<LanguageUIItem>();
    item->button = button;
    RectTransform* flag = Place(world, &rect->object(), "Flag", {0.5f, 0.5f}, {0, 0}, {108, 72});
    item->langImg = flag->object().addComponent<Image>();
    // The dot hangs 8 units past the flag button's lower right corner.
    RectTransform* mark = Place(world, &rect->object(), "Active", {1, 0}, {8, -8}, {40, 40});
    auto* dot = mark->object().addComponent<Image>();
    dot->sprite = "circle";
    dot->color = {0.3f, 0.95f, 0.45f, 1.0f};
    // Keeps the dot from catching presses meant for the button under it.
    dot->raycastTarget = false;
    item->active = &mark->object();
    return item;
}

// A row: its title on the left, its controls right of it; returns the controls' area.
RectTransform* SettingsRow(engine::World& world, RectTransform* panel, Settings& settings, float y) {
    // The title spans 40 to 370 and the controls 390 to 1310, which fits the settings panel's
    // width of 1360.
    RectTransform* title = Place(world, &panel->object(), "Row Title", {0, 1}, {40, y}, {330, 100});
    // Labels are appended in building order: the window title, then the sound, language and
    // graphics rows, then the three quality levels. Adding or moving a row shifts the index of
    // every label after it.
    settings.ttl.emplace_back(Label(world, &title->object(), "Text", 42, Alignment::MiddleLeft, 4));
    return Place(world, &panel->object(), "Row", {0, 1}, {390, y}, {920, 100});
}

} // namespace

void BuildSettingsView(engine::World& world, UIView& registry) {
    engine::Object* root = ViewRoot(world, registry.object(), "Settings");
    auto* settings = root->addComponent<Settings>();
    engine::Object* content = &Stretch(world, root, "Content")->object();
    settings->content = content;
    RectTransform* panel = ScreenPanel(world, content, {1360, 620});

    RectTransform* title = Place(world, &panel->object(), "Title", {0.5f, 1}, {0, -24}, {900, 110});
    settings->ttl.emplace_back(Label(world, &title->object(), "Text", 64, Alignment::MiddleCenter));
    // Must directly follow the title's own append, as back() would otherwise mean a later label.
    settings->ttl.back()->bold = true;
    RectTransform* close = Place(world, &panel->object(), "Settings Close", {1, 1}, {-24, -24}, {96, 96});
    MakeButton(close, [settings] { settings->Close(); }, {0.75f, 0.25f, 0.25f, 1.0f});
    Symbol(world, &close->object(), "Cross", "✕", 56);

    RectTransform* sound = SettingsRow(world, panel, *settings, -170);
    RectTransform* soundSwitch = Place(world, &sound->object(), "Sound Switch", {0, 0.5f}, {0, 0}, {160, 90});
    MakeButton(soundSwitch, [settings] { settings->btnSound(); });
    // MakeButton added this image, so the lookup has to come after it.
    settings->img_sound = soundSwitch->object().getComponent<Image>();
    Symbol(world, &soundSwitch->object(), "Note", "♪", 52);
    // Off, the note is struck through: a picture of its own, not just a dimmer switch.
    engine::ui::Text* muted = Symbol(world, &soundSwitch->object(), "Muted", "✕", 80);
    muted->color = {1.0f, 0.45f, 0.4f, 1.0f};
    settings->soundOffMark = &muted->object();

    RectTransform* languages = SettingsRow(world, panel, *settings, -310);
    auto* row = languages->object().addComponent<HorizontalLayoutGroup>();
    row->spacing = 16;
    row->childAlignment = Alignment::MiddleLeft;
    settings->languagePanel = &languages->object();
    // The factory is kept by the settings and may run after this function returns, so the world it
    // refers to must outlive them.
    settings->languagePref = [&world](engine::Object& parent) { return LanguageEntry(world, parent); };
    for (int i = 0; i < kLanguageCount; ++i) {
        const auto language = static_cast<Languages>(i);
        // Both lists grow together, so one index gives a language and its flag. The sprite name
        // comes from the same function AddFlagSprites uses, which keeps the two in agreement.
        settings->languageTitles.push_back(language);
        settings->languageSprites.push_back(FlagSpriteName(language));
    }

    RectTransform* graphics = SettingsRow(world, panel, *settings, -450);
    const std::vector<std::pair<const char*, void (Settings::*)()>> levels{
        {"Graphics Low", &Settings::btnGraf1}, {"Graphics Medium", &Settings::btnGraf2}, {"Graphics High", &Settings::btnGraf3}};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Steps of 300 with a width of 280 leave gaps of 20. The third button ends at 880, inside
        // the row's 920.
        RectTransform* rect = Place(world, &graphics->object(), levels[i].first, {0, 0.5f}, {300.0f * i, 0}, {280, 90});
        MakeButton(rect, [settings, press = levels[i].second] { (settings->*press)(); });
        settings->ttl.emplace_back(Label(world, &rect->object(), "Label", 40, Alignment::MiddleCenter));
    }
    // The results are used without a check, so these names must match the levels list above. The
    // image numbers start at 0 while the press methods start at 1: Low is img_graf0 and btnGraf1.
    settings->img_graf0 = graphics->object().findChild("Graphics Low")->getComponent<Image>();
    settings->img_graf1 = graphics->object().findChild("Graphics Medium")->getComponent<Image>();
    settings->img_graf2 = graphics->object().findChild("Graphics High")->getComponent<Image>();
    content->setActive(false);
}

} // namespace game
