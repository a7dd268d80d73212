/*
 * Turns game events into units for tutorial tasks. Each handler passes its item and a word, or an
 * exact task name, to a matcher; the matcher picks at most one task, adds a unit through Tutorial
 * and lets it test for completion. Counting and completing are separate decisions: the unit goes
 * to the task found, while the test also asks whether the task's kind or category text reads as a
 * valid name. Until OnStart has supplied the tutorial, the matchers do nothing.
 */
#include "game/progress/tutorial/TutorialOnEquipChange.h"

#include "engine/core/Log.h"
#include "game/progress/TutorialTaskNames.h"
#include "game/progress/tutorial/Tutorial.h"
#include "game/progress/PlayerInfoSave.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

bool Readable(const std::function<bool(std::string_view)>& test, std::string_view text) {
    // Empty text and "None" are refused before the installed test is asked, so it never sees them.
    // With no test installed, other text passes.
    if (text.empty() || text == "None") return false;
    return !test || test(text);
}

// A case-sensitive search for the word anywhere in the name, so "Shoot 3 fish" holds "Shoot" but
// "shoot 3 fish" does not.
bool Contains(const std::string& name, std::string_view word) { return name.find(word) != std::string::npos; }

} // namespace

// The result may be a view of the argument, so it is valid only as long as the task's string is.
std::string_view TutorialOnEquipChange::KindOf(std::string_view text) { return Readable(isKindName, text) ? text : "None"; }
std::string_view TutorialOnEquipChange::CategoryOf(std::string_view text) { return Readable(isCategoryName, text) ? text : "None"; }

void TutorialOnEquipChange::onEnable() {
    // Without the installed function no subscriptions are made, and the handlers run only when
    // called directly.
    if (connectGameEvents) subscriptions_ = connectGameEvents(*this);
}

void TutorialOnEquipChange::onDisable() { subscriptions_.clear(); }

void TutorialOnEquipChange::OnStart(game::Tutorial& tutorial) {
    _tutorial = &tutorial;
    isInit = true;
}

void TutorialOnEquipChange::GetFish(const TutorialItem& fish) {
    // The two matchers search separately: this one passes over tasks already at their target,
    // while the next takes the first match whatever its count.
    CallBackFishesCat(fish, TutorialTaskNames::kShootWord);
    CallBackByPass(fish, TutorialTaskNames::kShootWord);
}

void TutorialOnEquipChange::BuyItem(const TutorialItem& item) { CallBackByPass(item, TutorialTaskNames::kBuyWord); }
void TutorialOnEquipChange::SellFish(const TutorialItem& fish) { CallBackByPass(fish, TutorialTaskNames::kSellWord); }
void TutorialOnEquipChange::OpenLocation(const TutorialItem& location) { CallBackByPass(location, TutorialTaskNames::kGoToWord); }
void TutorialOnEquipChange::AirSupply() { CallBackInvoke(TutorialTaskNames::kAirSupply, nullptr); }
void TutorialOnEquipChange::TournamentStart() { CallBackInvoke(TutorialTaskNames::kTournamentStart, nullptr); }

void TutorialOnEquipChange::TournamentFinished(int place) {
    static constexpr std::array<std::string_view, 3> kPlaces{TutorialTaskNames::kFirstPlace, TutorialTaskNames::kSecondPlace,
                                                              TutorialTaskNames::kThirdPlace};
    // Place 1 is index 0. A place outside 1 to 3 has no task and must not reach the array.
    if (place >= 1 && place <= 3) CallBackInvoke(kPlaces[static_cast<std::size_t>(place - 1)], nullptr);
}

void TutorialOnEquipChange::CallBackFishesCat(const TutorialItem& fish, std::string_view word) {
    game::Tutorial* tutorial = _tutorial.get();
    if (!isInit || !tutorial) return;
    const TutorialData* chosen = nullptr;
    for (const TutorialData& task : tutorial->TutorialDataList.TutorialTask) {
        if (task.equipmentCategory != fish.category || !Contains(task.name, word)) continue;
        const TutorialStepCount* entry = tutorial->Entry(task.name);
        // A full task is skipped, so the catch goes to the next one of the same category. With two
        // tasks at 5/5 and 2/3, the second is chosen and reaches 3.
        if (!entry || entry->count < task.cnt) {
            chosen = &task;
            break;
        }
    }
    // With nothing open for this category the strip gets no report and keeps its last count.
    if (!chosen) return;
    const std::int32_t count = tutorial->AddUnit(*chosen);
    // The raw texts matched above, but a category text that is not a valid name reads as "None"
    // here and so does not complete the task for such a fish.
    if (CategoryOf(chosen->equipmentCategory) == fish.category) tutorial->TestCompletion(*chosen, count);
    // A target of 0 is met by one unit: the strip shows it against 1, as the rows do.
    GetFishCount.raise(count - 1, std::max(chosen->cnt, 1));
}

void TutorialOnEquipChange::CallBackByPass(const TutorialItem& item, std::string_view word) {
    game::Tutorial* tutorial = _tutorial.get();
    if (!isInit || !tutorial) return;
    const std::vector<TutorialData>& tasks = tutorial->TutorialDataList.TutorialTask;
    // The whole list is searched by kind before category is tried, so a task for exactly this item
    // wins even over a category task that stands earlier.
    auto task = std::find_if(tasks.begin(), tasks.end(), [&](const TutorialData& t) { return t.equipmentType == item.kind && Contains(t.name, word); });
    if (task == tasks.end()) {
        task = std::find_if(tasks.begin(), tasks.end(), [&](const TutorialData& t) { return t.equipmentCategory == item.category && Contains(t.name, word); });
    }
    if (task == tasks.end()) return;
    const std::int32_t count = tutorial->AddUnit(*task);
    const std::string_view kind = KindOf(task->equipmentType);
    // A task that names a valid kind is judged by the kind alone; its category counts only when
    // the kind reads as "None".
    const bool counts = kind != "None" ? kind == item.kind : CategoryOf(task->equipmentCategory) == item.category;
    if (counts) tutorial->TestCompletion(*task, count);
}

void TutorialOnEquipChange::CallBackInvoke(std::string_view name, const TutorialItem* item) {
    game::Tutorial* tutorial = _tutorial.get();
    if (!isInit || !tutorial) return;
    const std::vector<TutorialData>& tasks = tutorial->TutorialDataList.TutorialTask;
    const auto task = std::find_if(tasks.begin(), tasks.end(), [name](const TutorialData& t) { return t.name == name; });
    // The name must match in full, so a renamed task in the list ends up here: a debug line and no
    // unit.
    if (task == tasks.end()) {
        engine::Log::debug("Can't find step " + std::string(name));
        return;
    }
    const std::int32_t count = tutorial->AddUnit(*task);
    const std::string_view kind = KindOf(task->equipmentType);
    // The tournament and air supply handlers pass no item, so their units go straight to the
    // completion test. The kind must not be "None", or two missing kinds would count as a match.
    const bool counts = !item || (kind != "None" && kind == item->kind) || CategoryOf(task->equipmentCategory) == item->category;
    if (counts) tutorial->TestCompletion(*task, count);
}

} // namespace game
