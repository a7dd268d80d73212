/*
 * Builds the popups under the manager's object and connects their fields to the objects made here.
 * Each popup is a stretched root carrying the component, with a panel child that is the part
 * shown, moved and faded. PopupRoot makes that pair; MessageBox and Toast extend it for the popups
 * that share a layout, and the rest start from it directly. Texts and button actions are left for
 * the popups to fill when they open.
 */
#include "game/ui/PopupsLayout.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "game/ui/Congrat.h"
#include "game/ui/ConfirmPopup.h"
#include "game/ui/DialogPopup.h"
#include "game/ui/InterfaceBuilder.h"
#include "game/ui/LoadingPopup.h"
#include "game/ui/MiddleTipsPopup.h"
#include "game/ui/PopupManager.h"
#include "game/ui/SimplePopup1.h"
#include "game/ui/SimpleRotation.h"
#include "game/ui/TeasingPopup.h"
#include "game/ui/TopPopup.h"

#include <string>

namespace game {

using namespace engine::ui;
using namespace game::ui;

namespace {

// The popup's own object (which keeps its routines running while the panel is hidden) and
// its panel with a fading group.
template <typename T>
T* PopupRoot(engine::World& world, PopupManager& manager, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    // The root goes directly under the manager, where PopupManager::onStart looks for popups. T
    // must have content, rectTransform and canvasGroup members for the lines below.
    RectTransform* root = Stretch(world, &manager.object(), name);
    auto* popup = root->object().addComponent<T>();
    RectTransform* panel = Place(world, &root->object(), name + " Panel", anchor, position, size);
    Panel(panel);
    popup->content = &panel->object();
    popup->rectTransform = panel;
    popup->canvasGroup = panel->object().addComponent<CanvasGroup>();
    return popup;
}

Text* TextAt(engine::World& world, engine::Object* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
             float maxSize, Alignment alignment = Alignment::MiddleCenter) {
    // Position and size belong to the named box, and the label goes inside it, so callers lay out
    // boxes and get back the text to fill.
    return Label(world, &Place(world, parent, name, anchor, position, size)->object(), "Text", maxSize, alignment, 4);
}

// Two buttons side by side (the second hidden for one-button records).
void MessageButtons(engine::World& world, engine::Object* panel, const std::string& prefix, PopupButtons& buttons) {
    for (int i = 0; i < 2; ++i) {
        // The positions are 380 apart and each button is 340 wide, which leaves a gap of 40.
        RectTransform* rect = Place(world, panel, prefix + " Button " + std::to_string(i + 1), {0.5f, 0}, {i == 0 ? -190.0f : 190.0f, 40}, {340, 104});
        buttons.buttons.emplace_back(MakeButton(rect, {}, i == 0 ? kButtonColour : glm::vec4(0.35f, 0.45f, 0.55f, 1.0f)));
        // Each pass appends to both lists, because PopupButtons::Fill pairs a button with its
        // label by index.
        buttons.buttonTexts.emplace_back(Label(world, &rect->object(), "Label", 42, Alignment::MiddleCenter));
    }
}

template <typename T>
T* MessageBox(engine::World& world, PopupManager& manager, const std::string& name, const std::string& prefix) {
    // T needs the message box fields on top of those PopupRoot sets. The name goes to the root and
    // panel, while the prefix names the buttons, so that each box's buttons can be told apart.
    auto* popup = PopupRoot<T>(world, manager, name, {0.5f, 0.5f}, {0, 0}, {1000, 620});
    engine::Object* panel = popup->content.get();
    // Narrower than the panel by the close button on each side, so a long title shrinks to
    // fit and never runs under the ✕.
    popup->Title = TextAt(world, panel, "Title", {0.5f, 1}, {0, -30}, {740, 100}, 56);
    popup->Title->bold = true;
    popup->ImgIcon = Place(world, panel, "Icon", {0.5f, 1}, {0, -140}, {120, 120})->object().addComponent<Image>();
    popup->Message = TextAt(world, panel, "Message", {0.5f, 0.5f}, {0, -30}, {880, 190}, 42);
    MessageButtons(world, panel, prefix, popup->buttons);
    RectTransform* close = Place(world, panel, prefix + " Close", {1, 1}, {-20, -20}, {84, 84});
    popup->close = MakeButton(close, {}, {0.75f, 0.25f, 0.25f, 1.0f});
    Symbol(world, &close->object(), "Cross", "✕", 48);
    // Only the panel is switched off. The root stays active, or PopupManager::onStart would skip
    // the popup and its records would be dropped.
    popup->content->setActive(false);
    return popup;
}

void Simple(engine::World& world, PopupManager& manager) {
    auto* popup = MessageBox<SimplePopup1>(world, manager, "Simple Popup", "Simple Popup");
    // Colours and names are matched by index, and currencyObjs receives the icons in the same
    // order, so a new currency needs an entry in both arrays and a higher loop count.
    const glm::vec4 colours[] = {{0.35f, 0.85f, 0.95f, 1}, {0.6f, 0.9f, 0.4f, 1}, {1.0f, 0.8f, 0.25f, 1}, {0.95f, 0.5f, 0.7f, 1}};
    const char* names[] = {"Gems", "Rewarded", "Gold", "Ticket"};
    for (int i = 0; i < 4; ++i) {
        // All four icons sit on the same spot and start hidden; two shown together would cover
        // each other.
        auto* icon = Place(world, popup->content.get(), std::string(names[i]) + " Icon", {0, 1}, {40, -40}, {64, 64})->object().addComponent<Image>();
        icon->sprite = "circle";
        icon->color = colours[i];
        icon->object().setActive(false);
        popup->currencyObjs.emplace_back(&icon->object());
    }
}

template <typename T>
T* Toast(engine::World& world, PopupManager& manager, const std::string& name, float height) {
    // Anchored at the right edge: the panel slides in from inside the screen and leaves to the right.
    auto* popup = PopupRoot<T>(world, manager, name, {1, 0.5f}, {0, 200}, {640, height});
    // With a centred pivot, x is measured to the middle of the panel: at 0, half of its 640 width
    // lies beyond the right edge.
    popup->rectTransform->pivot = {0.5f, 0.5f};
    popup->content->setActive(false);
    return popup;
}

void Congratulation(engine::World& world, PopupManager& manager) {
    auto* popup = Toast<Congrat>(world, manager, "Congratulation", 260);
    engine::Object* panel = popup->content.get();
    popup->fishPic = Place(world, panel, "Fish", {0, 0.5f}, {30, 0}, {170, 170})->object().addComponent<Image>();
    popup->fishPic->sprite = "circle";
    popup->fishTitle = TextAt(world, panel, "Fish Title", {0, 1}, {220, -30}, {390, 90}, 48, Alignment::MiddleLeft);
    popup->fishWeight = TextAt(world, panel, "Fish Weight", {0, 1}, {220, -120}, {390, 70}, 40, Alignment::MiddleLeft);
    // The experience text and the stars share this holder, so switching off one object hides them
    // all.
    RectTransform* experience = Place(world, panel, "Experience", {0, 0}, {220, 14}, {390, 60});
    popup->experincePanel = &experience->object();
    popup->expTxt = TextAt(world, &experience->object(), "Text", {0, 0.5f}, {0, 0}, {200, 56}, 34, Alignment::MiddleLeft);
    for (int i = 0; i < 3; ++i) {
        // The stars land at x = -130, -70 and -10 from the holder's right edge. Steps of 60 with a
        // width of 48 leave 12 between them, and the list runs from left to right.
        auto* star = Place(world, &experience->object(), "Star " + std::to_string(i), {1, 0.5f}, {-130.0f + 60.0f * i, 0}, {48, 48})->object().addComponent<Image>();
        star->sprite = "circle";
        star->color = {1.0f, 0.8f, 0.25f, 1.0f};
        popup->stars.emplace_back(star);
    }
}

void Dialog(engine::World& world, PopupManager& manager) {
    auto* popup = Toast<DialogPopup>(world, manager, "Dialog Popup", 300);
    engine::Object* panel = popup->content.get();
    popup->pic = Place(world, panel, "Picture", {0, 0.5f}, {30, 0}, {150, 150})->object().addComponent<Image>();
    // Title and body share the same x and width, so they form one column beside the picture; move
    // or resize them together.
    popup->title = TextAt(world, panel, "Title", {0, 1}, {200, -24}, {410, 80}, 46, Alignment::MiddleLeft);
    popup->body = TextAt(world, panel, "Body", {0, 1}, {200, -110}, {410, 170}, 34, Alignment::UpperLeft);
}

void Loading(engine::World& world, PopupManager& manager) {
    auto* popup = PopupRoot<LoadingPopup>(world, manager, "Loading Popup", {0.5f, 0.5f}, {0, 0}, {900, 440});
    engine::Object* panel = popup->content.get();
    popup->title = TextAt(world, panel, "Title", {0.5f, 1}, {0, -30}, {720, 90}, 52);
    popup->body = TextAt(world, panel, "Body", {0.5f, 0.5f}, {0, -10}, {780, 120}, 40);
    // With the centred pivot set below, the middle lies 85 above the panel's bottom edge, so the
    // 90 high ring spans 40 to 130.
    auto* spinner = Place(world, panel, "Spinner", {0.5f, 0}, {0, 85}, {90, 90});
    spinner->pivot = {0.5f, 0.5f}; // it turns about its centre
    auto* ring = spinner->object().addComponent<Image>();
    ring->sprite = "ring";
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    // Three quarters of the ring are drawn; the gap makes the turning visible, since a full even
    // ring would seem to stand still.
    ring->fillAmount = 0.75f;
    spinner->object().addComponent<SimpleRotation>()->_mainIcon = &spinner->object();
    RectTransform* close = Place(world, panel, "Loading Popup Close", {1, 1}, {-20, -20}, {80, 80});
    // LoadingPopup::Open attaches the listener that closes the panel, and replaces it on each
    // opening.
    popup->close = MakeButton(close, {}, {0.75f, 0.25f, 0.25f, 1.0f});
    Symbol(world, &close->object(), "Cross", "✕", 46);
    popup->content->setActive(false);
}

void MiddleTip(engine::World& world, PopupManager& manager) {
    // Below the crosshair and its lock ring, above the touch controls: the aim stays free.
    auto* popup = PopupRoot<MiddleTipsPopup>(world, manager, "Middle Tip", {0.5f, 0.5f}, {0, -175}, {1000, 120});
    // Unlike the boxes, this panel is not switched off here: MiddleTipsPopup::onStart hides it by
    // setting its alpha to 0, and its Open does not activate it.
    popup->message = Label(world, popup->content.get(), "Message", 44, Alignment::MiddleCenter, 24);
    // The panel stays active while invisible, so it must let touches through to whatever lies
    // beneath it.
    popup->canvasGroup->blocksRaycasts = false;
}

void Top(engine::World& world, PopupManager& manager) {
    auto* popup = PopupRoot<TopPopup>(world, manager, "Top Popup", {0.5f, 1}, {0, -20}, {1200, 200});
    engine::Object* panel = popup->content.get();
    popup->imgIcon = Place(world, panel, "Icon", {0, 0.5f}, {24, 0}, {120, 120})->object().addComponent<Image>();
    popup->txtMessage = TextAt(world, panel, "Message", {0, 0.5f}, {170, 0}, {560, 170}, 40, Alignment::MiddleLeft);
    for (int i = 0; i < 2; ++i) {
        // The first button sits at x = -24 - 220 = -244 and the second at -24, both from the right
        // edge. With a width of 200 the gap is 20, and index 0 is on the left as in the message
        // boxes.
        RectTransform* rect = Place(world, panel, "Top Popup Button " + std::to_string(i + 1), {1, 0.5f}, {-24.0f - 220.0f * (1 - i), 0}, {200, 100});
        popup->buttons.buttons.emplace_back(MakeButton(rect, {}));
        popup->buttons.buttonTexts.emplace_back(Label(world, &rect->object(), "Label", 38, Alignment::MiddleCenter));
    }
    popup->fitter = panel->addComponent<ContentSizeFitter>();
}

void Teasing(engine::World& world, PopupManager& manager) {
    auto* popup = PopupRoot<TeasingPopup>(world, manager, "Teasing Popup", {0.5f, 0.5f}, {0, 220}, {700, 240});
    engine::Object* panel = popup->content.get();
    // The title hangs from the top edge and the count stands on the bottom one, so a change of the
    // panel's height moves them apart or together.
    popup->teasingTitle = TextAt(world, panel, "Title", {0.5f, 1}, {0, -20}, {620, 90}, 48);
    popup->count = TextAt(world, panel, "Count", {0.5f, 0}, {0, 20}, {620, 110}, 72);
    // This popup has no buttons, so touches pass through it to what lies below.
    popup->canvasGroup->blocksRaycasts = false;
}

} // namespace

// PopupManager::onStart has to run after this, since it registers the children created here. It
// keeps the first component of each kind, so a second popup of the same kind would be built but
// never opened by the queue.
void BuildPopups(engine::World& world, PopupManager& manager) {
    // The toasts first, so the boxes draw over them.
    Congratulation(world, manager);
    MiddleTip(world, manager);
    Simple(world, manager);
    Dialog(world, manager);
    Loading(world, manager);
    Top(world, manager);
    Teasing(world, manager);
    // Built last, so it draws over the other popups; it uses the same layout as the simple popup,
    // without the currency icons.
    MessageBox<ConfirmPopup>(world, manager, "Confirm Popup", "Confirm Popup");
}

} // namespace game
