#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/economy/Currencies.h"
#include "game/economy/StatIncreaseType.h"

namespace farmshop {

class HRPopup;
class UpgradeLevelTabs;
class UpgradePopup;

// One upgrade row of the upgrade or the hiring popup: a cash price button, a premium-currency
// ("skip-it") price button, a rewarded-advertisement button and a line saying what the next level
// gives, or the max sign once the row's line is fully upgraded. Its buttons report to the popup the
// row belongs to what they pay with (Cash, PremiumCurrency or WatchVideo), and the popup does the
// buying; the row only shows prices.
//
// Traps: the buttons are wired when the row starts, which is the first frame the row is shown,
// so a click in the very frame the popup opens reaches nobody.
class UpgradeContainer : public engine::Component {
public:
    struct Settings {
        StatIncreaseType upgradeType = StatIncreaseType::MoveSpeed;
        engine::Ref<UpgradePopup> popup;  // one of the two popups, the other empty
        engine::Ref<HRPopup> hrPopup;
        engine::Ref<engine::Button> skiptItButton;
        engine::Ref<engine::Button> rewardedButton;
        engine::Ref<engine::Button> cashButton;
        engine::Ref<engine::Label> skipitCost;
        engine::Ref<engine::Label> cashCost;
        engine::Ref<engine::Image> maxSign;
        engine::Ref<engine::Label> effectText;
    };

    // A titled row with its tab strip (an UpgradeLevelTabs child of tabCount tabs), the three
    // buttons and the max sign; the popup's builder points it at the popup.
    static engine::Prefab Template(StatIncreaseType upgradeType, std::string title, int tabCount);
    // A row from Template, instantiated under a popup's content; hands back its tab strip too.
    static UpgradeContainer& AddRow(engine::Transform& parent, StatIncreaseType upgradeType,
                                    std::string title, int tabCount,
                                    engine::Ref<UpgradeLevelTabs>& tabs);

    void Configure(Settings settings) { _settings = settings; }
    // Points the row at its popup; the popup builders call it once the popup exists.
    void SetPopup(UpgradePopup& popup);
    void SetPopup(HRPopup& popup);

    StatIncreaseType UpgradeType() const { return _settings.upgradeType; }

    void OnRewardedButtonClicked();
    void OnCashButtonClicked();
    void OnSkipitButtonClicked();

    // Shows the two prices, or the max sign when maxSpeedReached. The premium button is shown
    // whenever the player has any premium currency, whether or not it covers the price.
    void UpdateVisuals(int cashPrice, int skipItPrice, bool maxSpeedReached);
    void ShowMaxUpgrades();
    // The next level's effect; a maxed row hides it.
    void ShowEffect(std::string text);

    engine::Button* SkiptItButton() const { return _settings.skiptItButton.Get(); }
    engine::Button* RewardedButton() const { return _settings.rewardedButton.Get(); }
    engine::Button* CashButton() const { return _settings.cashButton.Get(); }
    engine::Label* SkipitCost() const { return _settings.skipitCost.Get(); }
    engine::Label* CashCost() const { return _settings.cashCost.Get(); }
    engine::Image* MaxSign() const { return _settings.maxSign.Get(); }
    engine::Label* EffectText() const { return _settings.effectText.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Send(Currencies::Type currency);

    Settings _settings;
};

}  // namespace farmshop
