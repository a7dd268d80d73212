#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace game {

// The gold and gem counters of the diving screen. A change of gold counts up (or down) to
// the new figure over two seconds, larger and in gold, then settles back in white.
class MoneyUI final : public engine::Component {
public:
    engine::Handle<engine::ui::Text> moneyCount; // gold
    engine::Handle<engine::ui::Text> gemsCount;
    engine::Handle<engine::Object> addGold, addGems, gemsGO;
    int prevMoneyVal = 0;
    int prevGemsVal = 0;
    bool startSet = false;

    static constexpr float kCountSeconds = 2.0f;
    static constexpr float kCountingSize = 41.399998f;
    static constexpr float kRestingSize = 31.304348f;
    static constexpr glm::vec4 kCountingColour{0.9882353f, 0.92941177f, 0.73333335f, 1.0f};

    void awake() override;
    void onEnable() override;
    void OnMoneyChanged();
    void DataRecived();

    // A figure as the device culture writes whole numbers ("N0").
    static std::string Figure(std::int64_t value);

private:
    void SetGoldLook(float size, glm::vec4 colour);
    int shownGold_ = 0; // the figure the count has reached
    engine::tween::TweenPtr count_;
};

} // namespace game
