/*
 * Makes the upgrade popup's prefab by handing its Rows to TemplateOf.
 */
#include "game/ui/UpgradePopup.h"

namespace farmshop {

engine::Prefab UpgradePopup::Template(int tabsPerRow) {
    return TemplateOf<UpgradePopup>("UpgradePopup", "Upgrades", Rows, tabsPerRow);
}

}  // namespace farmshop
