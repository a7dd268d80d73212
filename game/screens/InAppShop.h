#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/equipment/EquipmentCategory.h"
#include "game/equipment/EquipmentType.h"
#include "game/views/iSimpleView.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

namespace game {

struct EquipmentPassport1;
class InAppItemUI;
class ShopLeftButtonUI;

// The gem shop: three pages (equipment, gold packs, gem packs) of the kinds priced in gems.
// Packs add to the player's money; anything else becomes an item and is put on at once.
class InAppShop final : public iSimpleView {
public:
    using Descriptor = std::shared_ptr<const EquipmentPassport1>;
    using Page = std::pair<EquipmentCategory, std::vector<EquipmentCategory>>;

    engine::Handle<engine::Object> content;
    engine::Handle<engine::ui::Text> title;
    // Builders of the authored card and page button templates, each under the given parent.
    std::function<InAppItemUI*(engine::Object& parent)> storeItemUITemplate;
    std::function<ShopLeftButtonUI*(engine::Object& parent)> shopLeftBtnTemplate;
    engine::Handle<engine::Object> storeItemsContainer;
    engine::Handle<engine::Object> leftBtnContainer;
    std::vector<std::string> leftBtnIcons; // by page index
    const std::vector<Page> categoriesDict{
        {EquipmentCategory::Equipment,
         {EquipmentCategory::Spearguns, EquipmentCategory::Fins, EquipmentCategory::Masks, EquipmentCategory::WetSuits, EquipmentCategory::Equipment}},
        {EquipmentCategory::Golds, {EquipmentCategory::Golds}},
        {EquipmentCategory::Gems, {EquipmentCategory::Gems}}};
    std::vector<engine::Handle<InAppItemUI>> itemUis;
    std::vector<engine::Handle<ShopLeftButtonUI>> leftButtonsUis;
    int currentPage = 0; // kept between showings

    static constexpr glm::vec4 kSelected{0.18039216f, 0.25490198f, 0.28235295f, 1.0f};
    static constexpr glm::vec4 kNotSelected{0.49411765f, 0.7607843f, 0.8784314f, 1.0f};
    static constexpr int kGemsPage = 2;
    static constexpr int kRewardedGems = 200;

    void Init(UIView& uiView) override;
    void Show() override;
    void Hide() override;
    EquipViewTypes GetType() const override { return EquipViewTypes::InAppShop; }
    void Close();

    void ShowPage(int pageNum);
    void DrawStoreOffers();
    void LoadLeftButtons();
    void ClearView();
    // True when the purchase went ahead or awaits its confirmation.
    bool BuyItem(const Descriptor& item);
    void BuyConfirm(const Descriptor& item, bool decreaseBalance);
    void RewardCoins();

    // The kinds a page lists: each once, at its first place, priced in gems and not hidden,
    // cheapest first.
    static std::vector<Descriptor> PageOffers(const std::vector<EquipmentCategory>& categories,
                                              const std::function<Descriptor(EquipmentType)>& lookUp);
    InAppItemUI* CardOf(EquipmentType kind) const;

private:
    void Colour(int page, bool selected);
    // Whether an item of the kind has somewhere to go; a pack needs no room.
    static bool HasRoomFor(const EquipmentPassport1& item);
    void RefuseForGold(const Descriptor& item);
    void RefuseForGems(const Descriptor& item);

    engine::Handle<UIView> _uiView;
};

} // namespace game
