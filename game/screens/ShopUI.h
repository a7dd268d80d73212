#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/equipment/EquipmentCategory.h"
#include "game/equipment/EquipmentType.h"
#include "game/views/iSimpleView.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

struct EquipmentPassport1;
class InfoUI;
class InventoryCategoryBtn;
class ShopsItemUI;

// The equipment shop: five category tabs, a card per kind of the chosen tab, the diver
// figure in the worn items, the diver's parameters and level.
class ShopUI final : public iSimpleView {
public:
    using Item = std::shared_ptr<EquipmentPassport1>;
    using Descriptor = std::shared_ptr<const EquipmentPassport1>;
    using Tab = std::pair<EquipmentCategory, std::vector<EquipmentCategory>>;

    engine::Handle<InfoUI> infoUi;
    engine::Handle<engine::Object> content;
    engine::Handle<engine::Object> view;
    engine::Handle<engine::Object> personView;
    // Builders of the authored templates, each under the given parent.
    std::function<ShopsItemUI*(engine::Object& parent)> shopsItemUi;
    std::function<engine::ui::Image*(engine::Object& parent)> personEquipPref;
    std::function<InventoryCategoryBtn*(engine::Object& parent)> categoriesPref;
    std::function<void(engine::Object& parent)> categoriesSeparator;
    std::vector<engine::Handle<InventoryCategoryBtn>> categoriesList;
    engine::Handle<engine::Object> categoriesParent;
    // Tab pictures by position; a missing one is the picture of the tab's first kind.
    std::vector<std::string> categoriesIcons;
    engine::Handle<engine::ui::Text> playersParams;
    engine::Handle<engine::ui::Text> userLevel;
    engine::Handle<engine::ui::Image> userExperience;
    std::vector<engine::Handle<ShopsItemUI>> _shopItemUis;
    std::vector<engine::Handle<engine::Object>> personEquipImg;
    std::vector<Descriptor> eqRes;
    std::vector<Item> playersEquip;
    // The tabs in order, each with the categories it lists.
    std::vector<Tab> categoriesDict{{EquipmentCategory::Spearguns, {EquipmentCategory::Spearguns}},
                                    {EquipmentCategory::Masks, {EquipmentCategory::Masks}},
                                    {EquipmentCategory::Fins, {EquipmentCategory::Fins}},
                                    {EquipmentCategory::WetSuits, {EquipmentCategory::WetSuits}},
                                    {EquipmentCategory::Aqualungs, {EquipmentCategory::Aqualungs}}};
    EquipmentCategory currentCat = EquipmentCategory::None;
    bool isInit = false;
    bool isCatsLoaded = false;

    void Init(UIView& uiView) override;
    void Show() override;
    void Hide() override;
    EquipViewTypes GetType() const override { return EquipViewTypes::Shop; }
    void Close();

    void OnDataRecieved();
    void LoadCategoriesBtn();
    void ChangeCategory(EquipmentCategory category);
    void LoadCats(const std::vector<EquipmentCategory>& cats);
    void ShowPlayerClothes();
    engine::Object* CreateEquipView(const std::string& item);
    void ClearView();

    // The card of a kind among the current cards, if there is one.
    ShopsItemUI* CardOf(EquipmentType kind) const;

    void awake() override;

    // Gold-only kinds in the given order, then gem-priced ones by gem price; a negative gem
    // price keeps a kind out of the shop.
    static std::vector<Descriptor> CardOrder(const std::vector<Descriptor>& kinds);
    // The level with two digits at least: 7 shows 07.
    static std::string LevelText(int level);

private:
    const std::vector<EquipmentCategory>& CategoriesOf(EquipmentCategory tab) const;
    void ShowParameters();
    void ShowLevel();

    engine::Handle<UIView> _uiView;
};

} // namespace game
