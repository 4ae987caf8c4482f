/*
 * Shows the hero's levels as a list and keeps the reached level in the preference store. The
 * template builds an empty list and footer, Init loads the level, and the session's completion
 * event then creates the tabs and fills in the prices. The level doubles as an index into the
 * level entries, where it points at the next level to buy.
 */
#include "game/ui/StatIncreasePopup.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/LayoutGroup.h"
#include "game/session/Session.h"
#include "game/ui/HeroUpgradeLevelTab.h"
#include "game/ui/PopupWidgets.h"

namespace farmshop {
namespace {

constexpr float kTabHeight = 165.0f;

}  // namespace

engine::Prefab StatIncreasePopup::Template(engine::PreferenceStore& store,
                                           std::vector<LevelTab> levelTabs) {
    // The store is captured by reference and must live as long as the prefab. The level entries
    // are owned by the prefab and copied into each instance, so it can be instantiated repeatedly.
    return engine::Prefab("StatIncreasePopup", [&store, levelTabs = std::move(levelTabs)](
                                                   engine::GameObject& root) {
        const PopupFrame frame = AddPopupFrame(root, "Hero", {960.0f, 1600.0f});
        Settings settings{.popup = frame.PopupSettings(),
                          .tabTemplate = HeroUpgradeLevelTab::Template(),
                          .store = &store,
                          .levelTabs = levelTabs};
        engine::RectTransform& list = AddElement(*frame.content, "Tabs", {800.0f, 1000.0f});
        list.GetGameObject().AddComponent<engine::VerticalLayoutGroup>().SetSpacing(10.0f);
        settings.container = list;
        engine::RectTransform& footer = AddElement(*frame.content, "Footer", {800.0f, 200.0f});
        settings.bucksPriceText = AddLabel(footer, "BucksPrice", "", {200.0f, 80.0f}, {-300, 0});
        settings.coinsPriceText = AddLabel(footer, "CoinsPrice", "", {200.0f, 80.0f}, {-80, 0});
        engine::Button& button =
            AddButton(footer, "UpgradeButton", "ui/buttons/upgrade", {300, 140}, {220, 0});
        AddLabel(*button.GetGameObject().GetComponent<engine::RectTransform>(), "Text", "Upgrade",
                 {300.0f, 140.0f});
        settings.upgradeButton = button;
        root.AddComponent<StatIncreasePopup>().Configure(std::move(settings));
    });
}

std::string StatIncreasePopup::FormatAmount(int value) {
    // Negative amounts also end here and are printed in full, without a suffix.
    if (value < 1000) {
        return fmt::format("{}", value);
    }
    // The largest range is tested first, since a billion would also pass the test for millions.
    // The biggest 32-bit int, 2147483647, becomes "2.1B". Dividing by a floating-point number
    // keeps the decimal.
    if (value > 999'999'999) {
        return fmt::format("{:.1f}B", value / 1e9);
    }
    if (value > 999'999) {
        return fmt::format("{:.1f}M", value / 1e6);
    }
    return fmt::format("{:.1f}K", value / 1e3);
}

void StatIncreasePopup::Configure(Settings settings) {
    ConfigurePopup(std::exchange(settings.popup, {}));
    _settings = std::move(settings);
}

void StatIncreasePopup::Init() {
    PopupFor::Init();
    if (_settings.store) {
        // Has to happen before OnGameInitialized, which picks the prices and the button's state
        // from this level. The 0 stands for a hero without a stored level.
        currentHeroLevel = _settings.store->GetInt(CurrentHeroLevelKey, 0);
    }
    if (engine::Button* button = _settings.upgradeButton.Get()) {
        button->ClickEvent.Subscribe(this, &StatIncreasePopup::OnUpgradeClicked);
    }
    if (Session* session = Session::Of(*this)) {
        session->InitializationCompletedEvent.Subscribe(this,
                                                        &StatIncreasePopup::OnGameInitialized);
    }
}

// Takes back the subscriptions made in Init. The button and the session are looked up again
// because either may already be gone.
void StatIncreasePopup::OnDestroy() {
    if (engine::Button* button = _settings.upgradeButton.Get()) {
        button->ClickEvent.Unsubscribe(this, &StatIncreasePopup::OnUpgradeClicked);
    }
    if (Session* session = Session::Of(*this)) {
        session->InitializationCompletedEvent.Unsubscribe(this,
                                                          &StatIncreasePopup::OnGameInitialized);
    }
    PopupFor::OnDestroy();
}

void StatIncreasePopup::OnGameInitialized() {
    engine::RectTransform* container = _settings.container.Get();
    if (!container) {
        return;
    }
    const int count = static_cast<int>(_settings.levelTabs.size());
    // The factors 0.4 and 2.5 cancel out for the tabs, so each adds kTabHeight and the rest is a
    // fixed 2500. Ten tabs give (660 + 1000) * 2.5 = 4150.
    const float height = (count * kTabHeight * 0.4f + 1000.0f) * 2.5f;
    container->SetSizeDelta({container->SizeDelta().x, height});
    // An empty template skips the tabs but not the prices below. Otherwise its root must carry a
    // HeroUpgradeLevelTab, because the result of GetComponent is used unchecked. Levels are
    // numbered from 1, so entry 0 becomes level 1.
    for (int i = 0; i < count && _settings.tabTemplate; ++i) {
        const LevelTab& entry = _settings.levelTabs[i];
        GetWorld()
            .Instantiate(_settings.tabTemplate, &container->GetTransform())
            .GetComponent<HeroUpgradeLevelTab>()
            ->Init(i + 1, entry.type, entry.description, entry.value);
    }
    container->SetAnchoredPosition({container->AnchoredPosition().x, height});
    // A stored level of 2 selects entry 2, the tab numbered 3. A value outside the list leaves
    // both labels with the empty text given by the template.
    if (currentHeroLevel >= 0 && currentHeroLevel < count) {
        const LevelTab& next = _settings.levelTabs[currentHeroLevel];
        if (engine::Label* label = _settings.bucksPriceText.Get()) {
            label->SetText(FormatAmount(next.bucksCost));
        }
        if (engine::Label* label = _settings.coinsPriceText.Get()) {
            label->SetText(FormatAmount(next.coinsCost));
        }
    }
    // For an empty list count - 1 is -1, so the button is switched off even at level 0.
    if (engine::Button* button = _settings.upgradeButton.Get();
        button && currentHeroLevel >= count - 1) {
        button->SetInteractable(false);
    }
}

void StatIncreasePopup::OnUpgradeClicked() {
    ++currentHeroLevel;
    // Written on each press, so the level survives the popup. Without a store it lasts only as
    // long as this component.
    if (_settings.store) {
        _settings.store->SetInt(CurrentHeroLevelKey, currentHeroLevel);
    }
}

}  // namespace farmshop
