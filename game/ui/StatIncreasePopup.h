#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupRequest.h"

namespace engine {
class PreferenceStore;
}

namespace farmshop {

class StatIncreasePopup;

class StatIncreasePopupRequest : public PopupRequestFor<StatIncreasePopup> {
public:
    using PopupRequestFor::PopupRequestFor;
};

// The hero's level list: one tab per designer-set level, the prices of the next level, and an
// upgrade button that counts the hero's level up in the preference store. Nothing in the game
// requests it yet.
//
// Traps: the list is built once, when the session announces the end of its initialisation, so
// the popup must be in the scene before the session starts. The upgrade button is switched off
// only at that moment, from the stored level.
class StatIncreasePopup : public PopupFor<StatIncreasePopupRequest> {
public:
    static constexpr std::string_view CurrentHeroLevelKey = "currentHeroLevel";

    // One level of the list.
    struct LevelTab {
        std::string type;  // "WorkSpeed", "Cash", "CarryCapacity" or "MoveSpeed"
        int value = 0;
        std::string description;
        int bucksCost = 0;
        int coinsCost = 0;
    };

    struct Settings {
        Popup::Settings popup;
        engine::Prefab tabTemplate;  // a HeroUpgradeLevelTab
        engine::Ref<engine::RectTransform> container;
        engine::Ref<engine::Label> bucksPriceText;
        engine::Ref<engine::Label> coinsPriceText;
        engine::Ref<engine::Button> upgradeButton;
        engine::PreferenceStore* store = nullptr;  // outlives the scene
        std::vector<LevelTab> levelTabs;
    };

    // A full-screen panel with the tab list, the two prices and the upgrade button.
    static engine::Prefab Template(engine::PreferenceStore& store, std::vector<LevelTab> levelTabs);

    // "999", then one decimal with "K", "M" or "B": 1500 is "1.5K", 2500000 is "2.5M".
    static std::string FormatAmount(int value);

    void Configure(Settings settings);
    ScreenSection GetScreenSection() const override { return ScreenSection::FullScreen; }
    // Reads the stored hero level and waits for the session to build the list.
    void Init() override;

    int CurrentHeroLevel() const { return currentHeroLevel; }

protected:
    void OnDestroy() override;

private:
    void OnGameInitialized();
    void OnUpgradeClicked();

    Settings _settings;  // its popup part is Popup's, left empty here
    int currentHeroLevel = 0;
};

}  // namespace farmshop
