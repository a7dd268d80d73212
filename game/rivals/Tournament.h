#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/rivals/Mans.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {
class Text;
}

namespace game {

struct EquipmentPassport1;
class EquipmentControllerExtensions;
class TournamentItemUI;

// Owns the rival divers (made anew with every lake and every tournament, seated on the boat)
// and runs the timed tournament against them: a wall-clock countdown of round_time minutes,
// live standings bars updated by every catch, and at the end the final standings, the
// ratings and the result table.
class Tournament final : public engine::Component {
public:
    using Item = std::shared_ptr<EquipmentPassport1>;

    engine::Handle<engine::Object> content; // the standings and the clock
    std::vector<engine::Handle<engine::Object>> boat_places;
    std::string tournamentItempref; // the template of one standings bar
    engine::Handle<engine::Object> statsParent;
    std::vector<std::string> bgFill, bgFishes;
    std::vector<engine::Handle<TournamentItemUI>> tournamentItems;
    engine::Handle<engine::ui::Text> roundTime;
    EquipmentControllerExtensions* _controller = nullptr;
    std::vector<Item> fishers;
    int snd_pik_cnt = 0;
    bool tournament_mode = false;
    int round_time = 3; // minutes
    std::vector<Mans> mans;
    double end_time = 0; // wall-clock seconds
    double stopTime = 0;
    // The side menu's entry, hidden while a tournament starts, runs or shows its results.
    engine::Handle<engine::Object> menuEntry;

    static constexpr int kRivals = 3;
    static constexpr int kClockEveryFrames = 9;
    static constexpr double kSecondBeepBelow = 6.0;
    static constexpr double kEndBelow = 2.0;
    static constexpr const char* kBeep = "pikShoot";

    // A tournament started. Class-wide: there is one tournament.
    static inline engine::Event<> TournamentStart;

    void awake() override;
    void update() override;

    void onStart();
    void DeleteFishers();
    void CreateFishers();
    void StartTournament();
    void onStop();
    void SetPosition(engine::Object& go, int _order) const;
    void StopTimer();
    void ResumeTimer();
    void CalcWinner();
    // A tournament is starting, running or showing its results.
    bool IsBusy() const { return starting_ || tournament_mode || showingResults_; }
    double SecondsLeft() const;
    int beeps() const { return snd_pik_cnt; }

private:
    std::vector<Item> RivalsOnScene() const;
    std::vector<Item> FishOf(const Item& participant) const;
    void CreateFishersNow();
    void FillPlayersStat();
    void SellPlayersFish();
    void Clock();
    void ShowResultMsg();
    void ApplyRating();
    void ShowBar(std::size_t index, const Mans& entry, float scale);
    void DestroyBars();
    TournamentItemUI* MakeBar();
    void ShowMenuEntry();
    engine::Routine SetPositions(std::vector<Item> seated);
    engine::Routine DelayStart();

    bool starting_ = false;
    bool showingResults_ = false;
    bool stopped_ = false;
    bool createWhenLoaded_ = false;
    bool entryHidden_ = false;
};

} // namespace game
