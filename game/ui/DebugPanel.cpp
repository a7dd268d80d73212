#include "game/ui/DebugPanel.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/equipment/EquipmentType.h"
#include "game/progress/DebugAddEquipment.h"
#include "game/progress/DebugPerfomance.h"
#include "game/progress/SriteAtlasDebug.h"
#include "game/ui/InterfaceBuilder.h"
#include "game/ui/InterfaceScene.h"

#include <string>

namespace game {

namespace {

using engine::ui::Alignment;
using engine::ui::RectTransform;

// Above the interface and its touch controls, below the popups, which must stay answerable.
constexpr int kSortingOrder = 5;
// Under the task line (which ends 112 units from the top) and above the joystick (from 640
// units down), left of the crosshair: no control of the HUD is covered.
constexpr glm::vec2 kTabPosition{40.0f, -132.0f};
constexpr glm::vec2 kTabSize{150.0f, 72.0f};
constexpr glm::vec2 kBodyPosition{40.0f, -214.0f};
constexpr int kColumns = 4;
constexpr glm::vec2 kCell{196.0f, 90.0f};
constexpr float kGap = 8.0f;
constexpr float kPadding = 12.0f;
constexpr float kLabelSize = 30.0f;
const glm::vec4 kWipeColour{0.75f, 0.2f, 0.2f, 1.0f};

std::string OnOff(const char* what, bool off) { return std::string(what) + (off ? ": off" : ": on"); }

class Grid {
public:
    Grid(engine::World& world, engine::Object& body, DebugPanel& panel) : world_(world), body_(body), panel_(panel) {}

    RectTransform* NextCell(const std::string& name) {
        const int column = index_ % kColumns;
        const int row = index_ / kColumns;
        ++index_;
        const glm::vec2 at{kPadding + column * (kCell.x + kGap), -kPadding - row * (kCell.y + kGap)};
        return ui::Place(world_, &body_, name, {0, 1}, at, kCell);
    }

    // A button named after its operation, with a fixed label or one read every frame.
    void Button(const std::string& operation, std::string label, std::function<void()> onClick,
                std::function<std::string()> read = {}, glm::vec4 colour = ui::kButtonColour) {
        RectTransform* cell = NextCell("Debug " + operation);
        ui::MakeButton(cell, std::move(onClick), colour);
        engine::ui::Text* text = ui::Label(world_, &cell->object(), "Label", kLabelSize, Alignment::MiddleCenter, 10.0f);
        text->text = read ? read() : std::move(label);
        if (read) panel_.liveLabels.push_back({text, std::move(read)});
    }

    int rows() const { return (index_ + kColumns - 1) / kColumns; }

private:
    engine::World& world_;
    engine::Object& body_;
    DebugPanel& panel_;
    int index_ = 0;
};

// A button's press on a tools component, which does nothing once the component is gone.
template <typename T>
std::function<void()> Press(engine::Handle<T> tools, void (T::*operation)()) {
    return [tools, operation] {
        if (T* target = tools.get()) (target->*operation)();
    };
}

// A label that reads a tools component, blank once the component is gone.
template <typename T>
std::function<std::string()> Read(engine::Handle<T> tools, std::function<std::string(const T&)> read) {
    return [tools, read] { return tools ? read(*tools) : std::string(); };
}

void AddSwitches(Grid& grid, engine::Handle<DebugPerfomance> tools) {
    using D = DebugPerfomance;
    grid.Button("DisableFish", "", Press(tools, &D::DisableFish), Read<D>(tools, [](const D& t) { return OnOff("Fish", t.isFish); }));
    grid.Button("DisableFishers", "", Press(tools, &D::DisableFishers), Read<D>(tools, [](const D& t) { return OnOff("Rivals", t.isDivers); }));
    grid.Button("DisableTrees", "", Press(tools, &D::DisableTrees), Read<D>(tools, [](const D& t) { return OnOff("Foliage", t.isTrees); }));
    grid.Button("ChangeMaterials", "", Press(tools, &D::ChangeMaterials), Read<D>(tools, [](const D& t) { return t.materialBtn; }));
    // One flag for the three: the labels say what a press does to each, not a state.
    grid.Button("DisablePlayer", "Player on/off", Press(tools, &D::DisablePlayer));
    grid.Button("DisableTerrains", "Only this tile", Press(tools, &D::DisableTerrains));
    grid.Button("DisableEffects", "Effects on/off", Press(tools, &D::DisableEffects));
    grid.Button("DisableWater", "Water on/off", Press(tools, &D::DisableWater));
}

void AddGrants(Grid& grid, engine::Handle<DebugAddEquipment> grants) {
    using G = DebugAddEquipment;
    grid.Button("AddExperience", "", Press(grants, &G::AddExperience),
                Read<G>(grants, [](const G& g) { return "XP +" + std::to_string(g.expCount); }));
    grid.Button("AddGold", "", Press(grants, &G::AddGold), Read<G>(grants, [](const G& g) { return "Gold = " + std::to_string(g.moneyCount); }));
    grid.Button("AddGems", "", Press(grants, &G::AddGems), Read<G>(grants, [](const G& g) { return "Gems = " + std::to_string(g.moneyCount); }));
    // A speargun, an arrow and a fish: one of each kind of thing the pocket holds.
    for (const EquipmentType kind : {EquipmentType::Speargun2, EquipmentType::Arrow2, EquipmentType::Carp}) {
        const std::string name(EquipmentTypeName(kind));
        grid.Button("Add " + name, "+ " + name, [grants, kind] {
            if (!grants) return;
            grants->_equipmentType = kind;
            grants->AddEquipment();
        });
    }
}

// The picture whose place in the atlas is logged when the panel first opens.
void AddAtlasPicture(Grid& grid, engine::World& world) {
    RectTransform* cell = grid.NextCell("Debug Atlas Picture");
    RectTransform* box = ui::Place(world, &cell->object(), "Picture", {0.5f, 0.5f}, {0, 0}, {64, 64});
    auto* picture = box->object().addComponent<engine::ui::Image>();
    picture->sprite = "circle";
    picture->color = {1.0f, 0.8f, 0.25f, 1.0f};
    box->object().addComponent<SriteAtlasDebug>()->image = picture;
}

} // namespace

void DebugPanel::Toggle() {
    if (engine::Object* open = body.get()) open->setActive(!open->activeSelf());
}

void DebugPanel::lateUpdate() {
    if (!body || !body->activeSelf()) return;
    for (const LiveLabel& label : liveLabels) {
        if (engine::ui::Text* text = label.text.get()) text->text = label.read();
    }
}

void BuildDebugPanel(engine::World& world, DebugPerfomance& switches, DebugAddEquipment& grants) {
    engine::Object* root = SafeCanvas(world, "Debug Panel", kSortingOrder);
    auto* panel = root->addComponent<DebugPanel>();

    RectTransform* tab = ui::Place(world, root, "Debug Toggle", {0, 1}, kTabPosition, kTabSize);
    ui::MakeButton(tab, [panel] { panel->Toggle(); }, ui::kPanelColour);
    ui::Symbol(world, &tab->object(), "Label", "DEV", kLabelSize);

    RectTransform* body = ui::Place(world, root, "Debug Tools", {0, 1}, kBodyPosition, {0, 0});
    ui::Panel(body);
    panel->body = &body->object();
    Grid grid(world, body->object(), *panel);
    AddSwitches(grid, &switches);
    AddGrants(grid, &grants);
    grid.Button("ResetData", "", Press<DebugPerfomance>(&switches, &DebugPerfomance::ResetData),
                Read<DebugPerfomance>(&switches,
                                      [](const DebugPerfomance& t) {
                                          return "Wipe all " + std::to_string(t.count) + "/" + std::to_string(DebugPerfomance::kTapsToWipe);
                                      }),
                kWipeColour);
    AddAtlasPicture(grid, world);
    body->sizeDelta = {kPadding * 2 + kColumns * kCell.x + (kColumns - 1) * kGap,
                       kPadding * 2 + grid.rows() * kCell.y + (grid.rows() - 1) * kGap};
    // Closed until the developer opens it.
    body->object().setActive(false);
}

} // namespace game
