#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

namespace game {

// One task's row on the quest screen: its title, progress or claim buttons, and reward.
class QuestItemUI final : public engine::Component {
public:
    engine::Handle<engine::ui::Text> title, progressTxt, rewardCount;
    engine::Handle<engine::ui::Image> bg;
    engine::Handle<engine::ui::Image> progressSlider; // filled from the left
    glm::vec4 completedColor{0.85f, 0.62f, 0.18f, 1.0f};
    glm::vec4 oddColor{0.10f, 0.31f, 0.45f, 1.0f};
    glm::vec4 evenColor{0.07f, 0.24f, 0.36f, 1.0f};
    engine::Handle<engine::Object> buttons, progress, complete, completePanel;
    int order = 0;
    std::int32_t reward = 0;
    std::string _name;

    void Init(const std::string& name, std::int32_t count, std::int32_t countCurrent, bool isCompleted, bool isClaimed, int _order,
              std::int32_t _reward);
    // Takes the reward once: nothing when the record says it was taken already.
    void ClaimBtn();
    // The reward doubled after a rewarded advertisement watched to the end.
    void ClaimBtnx2();
    void ClaimX2Apply();
    // Shows the row as claimed.
    void ReloadItem();

    // Pays `amount` gold for the task `name` and marks its entry claimed, unless the entry is
    // missing or claimed already; plays "money" when it pays. Rows and late advertisement
    // rewards pay through here, so a reward is paid once whatever happens to the row.
    static bool PayReward(const std::string& name, std::int32_t amount);

private:
    void ShowClaimed();
};

} // namespace game
