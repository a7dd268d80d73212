#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class Tutorial;
struct TutorialData;

// What the counting rules need of an item: the names of its kind and its category.
struct TutorialItem {
    std::string kind;
    std::string category;
};

// The tutorial's companion: it hears the game's events and counts units towards the tasks
// whose names hold the event's word.
class TutorialOnEquipChange final : public engine::Component {
public:
    engine::Handle<game::Tutorial> _tutorial;
    bool isInit = false;

    // (units before this catch, the task's target) for the guide strip. Class-wide: one
    // tutorial runs at a time.
    static inline engine::Event<int, int> GetFishCount;

    // The events live in folders above this one: the start-up scene installs the function
    // that subscribes this companion's handlers to them, and the test of kind and category
    // names. Without them nothing is heard, and any text but "" or "None" reads as a name.
    static inline std::function<std::vector<engine::Subscription>(TutorialOnEquipChange&)> connectGameEvents;
    static inline std::function<bool(std::string_view)> isKindName;
    static inline std::function<bool(std::string_view)> isCategoryName;

    void onEnable() override;
    void onDisable() override;

    void OnStart(game::Tutorial& tutorial);

    // The handlers of the game's events.
    void GetFish(const TutorialItem& fish);
    void BuyItem(const TutorialItem& item);
    void SellFish(const TutorialItem& fish);
    void OpenLocation(const TutorialItem& location);
    void AirSupply();
    void TournamentStart();
    void TournamentFinished(int place);

    // The matchers: a unit for the first open category task of the fish; a unit for the task
    // of the item's kind, else of its category; a unit for the task of that exact name.
    void CallBackFishesCat(const TutorialItem& fish, std::string_view word);
    void CallBackByPass(const TutorialItem& item, std::string_view word);
    void CallBackInvoke(std::string_view name, const TutorialItem* item);

private:
    // A task's text read as a kind or category name: the text itself, or "None" when it
    // names none.
    static std::string_view KindOf(std::string_view text);
    static std::string_view CategoryOf(std::string_view text);

    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
