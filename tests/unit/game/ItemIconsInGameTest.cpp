/*
 * Checks item pictures in a running interface: the icon of each catalog entry must resolve to
 * something other than the atlas's fallback sprite, and one icon is then sent through a popup and
 * read back from the picture that shows it.
 */
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/equipment/LoaderEquipment.h"
#include "game/ui/Congrat.h"
#include "unit/game/InterfaceFixture.h"
#include "unit/game/ShippedCatalog.h"

namespace game::testing {
namespace {

class ItemIconsInGameTest : private ShippedCatalog, public InterfaceFixture {};

TEST_F(ItemIconsInGameTest, EveryCatalogPictureIsInTheInterfaceAtlasOnceTheGameIsUp) {
    const auto& kinds = EquipmentSystem::Instance()->loaderEquipment->catalog.eqRes;
    // An empty or half-loaded catalog would let the loop below pass with little or nothing
    // checked, so the size is asserted first.
    ASSERT_GT(kinds.size(), 100u);
    for (const auto& kind : kinds) {
        EXPECT_NE(ui.sprites().find(kind->icon), ui.sprites().missing()) << kind->icon;
    }
    // The catch popup shows the speared fish's picture, not the magenta box.
    const auto shark = EquipmentSystem::Instance()->loaderEquipment->catalog.Find(EquipmentType::Shark);
    Popups().Add(PopupManager::Build(PopupType::Congratulation).AddTitle("Shark").AddImage(shark->icon));
    Frames(1);
    auto* popup = dynamic_cast<Congrat*>(Popups().popUps.at(PopupType::Congratulation).get());
    ASSERT_TRUE(popup && popup->fishPic);
    EXPECT_EQ(popup->fishPic->sprite, "Icons/Shark");
    EXPECT_TRUE(ui.sprites().contains(popup->fishPic->sprite));
}

} // namespace
} // namespace game::testing
