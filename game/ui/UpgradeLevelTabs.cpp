/*
 * Builds a strip of square tab images and swaps their sprites to show how many levels are bought.
 */
#include "game/ui/UpgradeLevelTabs.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace farmshop {
namespace {

constexpr float kTabSize = 48.0f;
constexpr float kTabSpacing = 12.0f;

}  // namespace

engine::Prefab UpgradeLevelTabs::Template(int tabCount) {
    return engine::Prefab("UpgradeLevelTabs", [tabCount](engine::GameObject& root) {
        engine::World& world = root.GetWorld();
        auto& rect = root.AddComponent<engine::RectTransform>();
        // Counts one gap per tab: five tabs give 5 * 60 = 300, while tabs and inner gaps need 288.
        // The layout aligns left, so the spare 12 stay at the right end.
        rect.SetSizeDelta({tabCount * (kTabSize + kTabSpacing), kTabSize});
        auto& layout = root.AddComponent<engine::HorizontalLayoutGroup>();
        layout.SetSpacing(kTabSpacing);
        layout.SetChildAlignment(engine::TextAnchor::MiddleLeft);
        Settings settings{.tabOnSprite = "ui/upgrades/tab_on",
                          .tabOffSprite = "ui/upgrades/tab_off"};
        for (int i = 0; i < tabCount; ++i) {
            auto& tab =
                engine::RectTransform::CreateObject(world, "Tab" + std::to_string(i), &rect);
            tab.SetSizeDelta({kTabSize, kTabSize});
            auto& image = tab.GetGameObject().AddComponent<engine::Image>();
            image.SetRaycastTarget(false);
            // Stored in creation order, which UpdateVisuals relies on: index 0 is the first level.
            settings.tabs.emplace_back(image);
        }
        root.AddComponent<UpgradeLevelTabs>().Configure(std::move(settings));
    });
}

void UpgradeLevelTabs::UpdateVisuals(int currentUpgrade) {
    for (std::size_t i = 0; i < _settings.tabs.size(); ++i) {
        if (engine::Image* tab = _settings.tabs[i].Get()) {
            // With currentUpgrade 2 of five tabs, 0 and 1 are lit and 2 to 4 are off. The
            // comparison is signed, so 0 or less lights none, and 5 or more lights all.
            tab->SetSpriteId(static_cast<int>(i) < currentUpgrade ? _settings.tabOnSprite
                                                                  : _settings.tabOffSprite);
        }
    }
}

}  // namespace farmshop
