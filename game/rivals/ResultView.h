#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/rivals/Mans.h"

#include <string>
#include <vector>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace game {

class ResultItemUI;

// The tournament's result table: the player's place and catch, every participant's catch and
// score; it counts the win or the loss and tells the place. Closing it ends the tournament.
class ResultView final : public engine::Component {
public:
    engine::Handle<engine::ui::Text> playersPlace, playersFishCnt, playersFishWeight, totalCatch;
    engine::Handle<engine::Object> container;
    engine::Handle<engine::Object> content;
    engine::Handle<engine::ui::Button> closeBtn;
    std::string resultItemPref; // the row template
    std::vector<engine::Handle<ResultItemUI>> resultItems;
    float totalCatchSum = 0;

    // The player's place, counted from 1. Class-wide: there is one result table.
    static inline engine::Event<int> TournamentFinished;

    // The final standings, best first.
    void Init(const std::vector<Mans>& fishers);
    void Hide();
    bool IsShown() const;
    int shownPlace() const { return place_; }

private:
    void DestroyRows();
    int place_ = 0;
};

} // namespace game
