/*
 * Builds an upgrade row and keeps its prices, max sign and effect line up to date. Template
 * assembles the widgets and stores handles to them in the row's settings, and AddRow instantiates
 * that prefab. SetPopup must then name the popup, since a click goes through Send to whichever
 * popup handle is set and is dropped if neither is. The popup's answer comes back through
 * UpdateVisuals and ShowEffect; the row keeps no prices or levels of its own.
 */
#include "game/ui/UpgradeContainer.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/session/Session.h"
#include "game/ui/HRPopup.h"
#include "game/ui/PopupWidgets.h"
#include "game/ui/UpgradeLevelTabs.h"
#include "game/ui/UpgradePopup.h"
#include "game/world/Player.h"

namespace farmshop {
namespace {

constexpr glm::vec2 kRowSize{900.0f, 300.0f};
constexpr glm::vec2 kPriceButtonSize{220.0f, 110.0f};
constexpr glm::vec2 kMaxSignSize{440.0f, 110.0f};
constexpr glm::vec4 kEffectColour{0.53f, 0.94f, 0.6f, 1.0f};
constexpr glm::vec4 kMaxColour{0.48f, 0.29f, 0.0f, 1.0f};  // the sign's gold, darkened

// Switches the component's whole object, so a button takes its icon and price label with it. Null
// is skipped, which lets callers pass a handle's Get() straight in.
void SetShown(const engine::Component* component, bool shown) {
    if (component) {
        component->GetGameObject().SetActive(shown);
    }
}

// The price button's currency icon and label, under the button so a tap on the price is a tap
// on the button.
engine::Label& AddPrice(engine::Button& button, std::string icon) {
    constexpr float kIconSize = 60.0f;
    auto& rect = *button.GetGameObject().GetComponent<engine::RectTransform>();
    // Offsets count from the button's centre. The left edge is -220 / 2 = -110, so the icon sits
    // at x = -50. The label is 220 - 90 = 130 wide at x = 45, so with centred elements the icon
    // ends at -20, just where the label begins.
    const float left = -kPriceButtonSize.x * 0.5f;
    AddImage(rect, "Icon", std::move(icon), glm::vec2(kIconSize), {left + kIconSize, 4.0f})
        .SetRaycastTarget(false);
    engine::Label& price =
        AddLabel(rect, "Price", "0", {kPriceButtonSize.x - kIconSize * 1.5f, kPriceButtonSize.y},
                 {kIconSize * 0.75f, 4.0f});
    price.SetFontSize(44.0f);
    price.SetShadowColor(kTextShadow);
    return price;
}

// The sign stands at x = 210, midway between the price buttons at 90 and 330, and takes the place
// they leave when the row is maxed. Moving either button means moving the sign as well.
engine::Image& AddMaxSign(engine::RectTransform& row) {
    engine::Image& sign =
        AddImage(row, "MaxSign", "ui/upgrades/max", kMaxSignSize, {210.0f, 40.0f});
    sign.SetRaycastTarget(false);
    engine::Label& caption = AddLabel(RectOf(sign), "Caption", "MAX", kMaxSignSize);
    caption.SetFontSize(64.0f);
    caption.SetColor(kMaxColour);
    return sign;
}

// Without a player the answer is 0, which makes UpdateVisuals hide the premium button.
int PlayerPremiumCurrency(const engine::Component& from) {
    const Player* player = Session::PlayerOf(from);
    return player ? player->Stats().PremiumCurrency() : 0;
}

}  // namespace

engine::Prefab UpgradeContainer::Template(StatIncreaseType upgradeType, std::string title,
                                          int tabCount) {
    // The builder runs when the prefab is instantiated, after this function has returned, so it
    // captures its values by copy or move and must not hold references to the parameters.
    return engine::Prefab("UpgradeContainer", [upgradeType, title = std::move(title),
                                               tabCount](engine::GameObject& root) {
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(kRowSize);
        AddImage(rect, "Background", "ui/upgrades/row", kRowSize);
        AddLabel(rect, "Title", title, {400.0f, 70.0f}, {-240.0f, 100.0f})
            .SetShadowColor(kTextShadow);
        // The tab strip is a prefab of its own, instantiated as a child of the row and then moved
        // under the title.
        root.GetWorld()
            .Instantiate(UpgradeLevelTabs::Template(tabCount), &root.GetTransform())
            .GetComponent<engine::RectTransform>()
            ->SetAnchoredPosition({-240.0f, 20.0f});

        Settings settings{.upgradeType = upgradeType};
        engine::Button& cash =
            AddButton(rect, "CashButton", "ui/buttons/cash", kPriceButtonSize, {90.0f, 40.0f});
        settings.cashButton = cash;
        settings.cashCost = AddPrice(cash, "cash");
        engine::Button& skipit =
            AddButton(rect, "SkipitButton", "ui/buttons/skipit", kPriceButtonSize, {330.0f, 40.0f});
        settings.skiptItButton = skipit;
        settings.skipitCost = AddPrice(skipit, "premium");
        settings.rewardedButton = AddButton(rect, "RewardedButton", "ui/buttons/rewarded",
                                            {200.0f, 80.0f}, {210.0f, -90.0f});
        settings.maxSign = AddMaxSign(rect);
        engine::Label& effect = AddLabel(rect, "Effect", "", {400.0f, 60.0f}, {-240.0f, -80.0f});
        effect.SetFontSize(40.0f);
        effect.SetColor(kEffectColour);
        settings.effectText = effect;
        // Configured last, when the widget handles are filled in. Both popup handles are still
        // empty at this point.
        root.AddComponent<UpgradeContainer>().Configure(std::move(settings));
    });
}

UpgradeContainer& UpgradeContainer::AddRow(engine::Transform& parent, StatIncreaseType upgradeType,
                                           std::string title, int tabCount,
                                           engine::Ref<UpgradeLevelTabs>& tabs) {
    engine::GameObject& row =
        parent.GetWorld().Instantiate(Template(upgradeType, std::move(title), tabCount), &parent);
    // The row keeps no handle to its tabs, so the caller needs this one to light them.
    tabs = row.GetComponentInChildren<UpgradeLevelTabs>(true);
    return *row.GetComponent<UpgradeContainer>();
}

// The overload chooses which handle is set and leaves the other alone. Send reports to both if
// both are set, so a row given two popups would report each click twice.
void UpgradeContainer::SetPopup(UpgradePopup& popup) {
    _settings.popup = popup;
}

void UpgradeContainer::SetPopup(HRPopup& popup) {
    _settings.hrPopup = popup;
}

void UpgradeContainer::Start() {
    if (engine::Button* button = _settings.rewardedButton.Get()) {
        button->ClickEvent.Subscribe(this, &UpgradeContainer::OnRewardedButtonClicked);
    }
    if (engine::Button* button = _settings.cashButton.Get()) {
        button->ClickEvent.Subscribe(this, &UpgradeContainer::OnCashButtonClicked);
    }
    if (engine::Button* button = _settings.skiptItButton.Get()) {
        button->ClickEvent.Subscribe(this, &UpgradeContainer::OnSkipitButtonClicked);
    }
}

// Mirrors Start. A button may be destroyed before the row, so each handle is checked again before
// its handler is removed.
void UpgradeContainer::OnDestroy() {
    if (engine::Button* button = _settings.rewardedButton.Get()) {
        button->ClickEvent.Unsubscribe(this, &UpgradeContainer::OnRewardedButtonClicked);
    }
    if (engine::Button* button = _settings.cashButton.Get()) {
        button->ClickEvent.Unsubscribe(this, &UpgradeContainer::OnCashButtonClicked);
    }
    if (engine::Button* button = _settings.skiptItButton.Get()) {
        button->ClickEvent.Unsubscribe(this, &UpgradeContainer::OnSkipitButtonClicked);
    }
}

void UpgradeContainer::OnRewardedButtonClicked() {
    Send(Currencies::Type::WatchVideo);
}

void UpgradeContainer::OnCashButtonClicked() {
    Send(Currencies::Type::Cash);
}

void UpgradeContainer::OnSkipitButtonClicked() {
    Send(Currencies::Type::PremiumCurrency);
}

void UpgradeContainer::Send(Currencies::Type currency) {
    if (UpgradePopup* popup = _settings.popup.Get()) {
        // The row passes itself along, so the popup can tell from UpgradeType() which upgrade was
        // asked for.
        popup->OnClicked(currency, *this);
    }
    if (HRPopup* popup = _settings.hrPopup.Get()) {
        popup->OnClicked(currency, *this);
    }
}

void UpgradeContainer::UpdateVisuals(int cashPrice, int skipItPrice, bool maxSpeedReached) {
    // Starts from the unmaxed look, so a row that showed the max sign earlier gets its buttons
    // back. The effect line is not part of this reset; only ShowEffect brings it back.
    SetShown(_settings.maxSign.Get(), false);
    SetShown(_settings.cashButton.Get(), true);
    SetShown(_settings.rewardedButton.Get(), true);
    SetShown(_settings.skiptItButton.Get(), true);
    if (maxSpeedReached) {
        ShowMaxUpgrades();
        return;
    }
    // No rewarded-video service is connected, so the advertisement path stays out of sight.
    SetShown(_settings.rewardedButton.Get(), false);
    // Read at the moment of the call. The row listens to no currency event, so a changed holding
    // shows only after the next UpdateVisuals.
    SetShown(_settings.skiptItButton.Get(), PlayerPremiumCurrency(*this) > 0);
    if (engine::Label* label = _settings.skipitCost.Get()) {
        label->SetText(fmt::format("{}", skipItPrice));
    }
    if (engine::Label* label = _settings.cashCost.Get()) {
        label->SetText(fmt::format("{}", cashPrice));
    }
}

void UpgradeContainer::ShowMaxUpgrades() {
    SetShown(_settings.rewardedButton.Get(), false);
    SetShown(_settings.skiptItButton.Get(), false);
    SetShown(_settings.cashButton.Get(), false);
    SetShown(_settings.maxSign.Get(), true);
    SetShown(_settings.effectText.Get(), false);
}

// Activates the line as well as filling it, so calling this after ShowMaxUpgrades would show an
// effect on a maxed row.
void UpgradeContainer::ShowEffect(std::string text) {
    if (engine::Label* label = _settings.effectText.Get()) {
        label->SetText(std::move(text));
        SetShown(label, true);
    }
}

}  // namespace farmshop
