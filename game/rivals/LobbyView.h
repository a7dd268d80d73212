#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/views/iSimpleView.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace game {

struct EquipmentPassport1;
class EquipmentControllerExtensions;
class LobbyItemUI;

// The tournament's lobby: fills its list of participants one by one with short pauses, as if
// players were being found, then lets the player start; the start button closes it.
class LobbyView final : public iSimpleView {
public:
    using Item = std::shared_ptr<EquipmentPassport1>;

    engine::Handle<engine::ui::Text> playersName, playersRating, totalRating, membersCnt, title1, title2;
    engine::Handle<engine::Object> container;
    engine::Handle<engine::Object> content;
    std::string lobbyItemPref; // the row template
    std::vector<engine::Handle<LobbyItemUI>> lobbyItems;
    engine::Handle<engine::ui::Button> startBtn;
    EquipmentControllerExtensions* _controllerExtensions = nullptr;
    float totalCatchSum = 0;
    UIView* uiView = nullptr;

    float rowPauseMin = 0.5f;
    float rowPauseMax = 2.0f;

    void Init(UIView& registry) override;
    void Show() override;
    void Hide() override;
    EquipViewTypes GetType() const override { return EquipViewTypes::Lobby; }
    void CloseView();

    // "{0} <#b3bedb>/</color> {1}".
    static std::string MembersText(int shown, int total);
    // The sum of the participants' ratings.
    static float RatingSum(const std::vector<Item>& fishers);

private:
    engine::Routine FillTable(std::vector<Item> fishers);
    void DestroyRows();

    engine::RoutineHandle filling_;
};

} // namespace game
