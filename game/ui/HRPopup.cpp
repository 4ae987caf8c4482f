/*
 * Builds the staff popup from its upgrade rows and refreshes the shop's workers after a granted
 * level.
 */
#include "game/ui/HRPopup.h"

#include "game/world/ShopManager.h"

namespace farmshop {

engine::Prefab HRPopup::Template(int tabsPerRow) {
    return TemplateOf<HRPopup>("HRPopup", "Staff", Rows, tabsPerRow);
}

void HRPopup::LevelGranted(ShopManager& shopManager) {
    shopManager.RefreshEmployees();
}

}  // namespace farmshop
