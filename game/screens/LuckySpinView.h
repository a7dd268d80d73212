#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/equipment/EquipmentType.h"
#include "game/views/iSimpleView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct EquipmentPassport1;
class SpinItemUI;

// The lucky wheel: eight prizes drawn at each showing; a spin costs an ad skip or a rewarded
// advertisement, turns the wheel for eight seconds and the segment under the pointer wins.
class LuckySpinView final : public iSimpleView {
public:
    using Descriptor = std::shared_ptr<const EquipmentPassport1>;
    struct Prize {
        Descriptor passport;
        int count = 0;
    };

    static constexpr int kSegments = 8;
    static constexpr float kSpinSeconds = 8.0f;

    engine::Handle<engine::ui::Text> title;
    engine::Handle<engine::ui::Text> btnDailySpin; // the spin button's label
    engine::Handle<engine::Object> content;
    engine::Handle<engine::ui::Button> btnRoulet;
    engine::Handle<engine::Object> spin; // the wheel, turned about its local z axis
    int rouletCnt = 0;                   // spins since the view was made; not saved
    std::vector<engine::Handle<SpinItemUI>> itemList; // segment i is centred at 45 × i degrees

    void Init(UIView& _uiView) override;
    void Show() override;
    void Hide() override;
    EquipViewTypes GetType() const override { return EquipViewTypes::LuckySpin; }
    void Close();

    void FillSpin();
    void StartSpin();
    void StartSpinAfterRewarded();
    void GetWinner();
    void GetEquipment(int index);

    // The wheel's angle now, in [0, 360).
    float Angle() const;
    bool Turning() const { return turn_ && turn_->isAlive(); }
    // The segment that has won the last finished spin, if any has finished.
    std::optional<int> Winner() const { return winner_; }

    // The segment under the pointer at wheel angle z (degrees, 0 ≤ z < 360).
    static int WinnerIndex(float z);
    // The prizes of one showing. `r` (0 to 9) picks what segment 2 holds; `random` shuffles the
    // candidates and draws the pack quantities. Kinds in `held` stay off the wheel, and a
    // wheel short of candidates is filled up with the gold pack.
    static std::vector<Prize> DrawPrizes(const std::vector<Descriptor>& catalog, const std::vector<EquipmentType>& held, int r,
                                         engine::Random& random);
    static std::vector<Descriptor> GetAvailiableItemsGold(const std::vector<Descriptor>& catalog, const std::vector<EquipmentType>& held);
    static std::vector<Descriptor> GetAvailiableItemsGems(const std::vector<Descriptor>& catalog, const std::vector<EquipmentType>& held);
    // The popup's body: "You won the" line, then the quoted title and the quantity in the prize colour.
    static std::string PrizeText(const std::string& youWon, const std::string& prizeTitle, int count, const std::string& pcs);

private:
    void ShowSpinLabel();

    engine::Handle<UIView> _uiView;
    engine::tween::TweenPtr turn_;
    std::optional<int> winner_;
};

} // namespace game
