/*
 * Shows what was earned while the player was away and pays it out, plain or doubled for premium
 * currency. OnOpen fills the texts from the request's pending pay. Both buttons and Closed go
 * through Pay, which collects from the OfflineEarnings and shows the cash reward. A button closes
 * the popup only after a successful payment, and Closed then calls Pay again, so the code relies
 * on Collect returning 0 once the pay has been taken.
 */
#include "game/ui/WelcomeBackPopup.h"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "game/economy/PlayerStats.h"
#include "game/session/Session.h"
#include "game/ui/PopupWidgets.h"
#include "game/world/FormatNumber.h"
#include "game/world/Player.h"
#include "services/core/TimeHelper.h"

namespace farmshop {
namespace {

constexpr glm::vec2 kPanelSize{900.0f, 880.0f};
constexpr glm::vec2 kButtonSize{360.0f, 130.0f};
// Shared by both buttons to keep them in one row. At x = -200 and 200 and 360 wide, they leave a
// gap of 40 between them.
constexpr float kButtonY = -220.0f;
constexpr float kCaptionFontSize = 56.0f;
constexpr glm::vec4 kCollectColour{0.3f, 0.72f, 0.35f, 1.0f};

engine::Button& AddCollectButton(engine::RectTransform& body) {
    engine::Button& button =
        AddButton(body, "CollectButton", "rounded", kButtonSize, {-200.0f, kButtonY});
    button.GetGameObject().GetComponent<engine::Image>()->SetColor(kCollectColour);
    AddLabel(RectOf(button), "Caption", "Collect", kButtonSize).SetFontSize(kCaptionFontSize);
    return button;
}

// Returns the button and hands the price label back through the reference, as OnOpen has to fill
// in the price later.
engine::Button& AddDoubleButton(engine::RectTransform& body, engine::Ref<engine::Label>& price) {
    engine::Button& button =
        AddButton(body, "DoubleButton", "rounded", kButtonSize, {200.0f, kButtonY});
    engine::RectTransform& rect = RectOf(button);
    AddLabel(rect, "Caption", "x2", {120.0f, 110.0f}, {-100.0f, 0.0f})
        .SetFontSize(kCaptionFontSize);
    AddImage(rect, "Gem", "premium", {80.0f, 80.0f}, {10.0f, 0.0f}).SetRaycastTarget(false);
    price = AddLabel(rect, "Price", "", {120.0f, 110.0f}, {100.0f, 0.0f});
    price->SetFontSize(kCaptionFontSize);
    return button;
}

}  // namespace

engine::Prefab WelcomeBackPopup::Template() {
    return engine::Prefab("WelcomeBackPopup", [](engine::GameObject& root) {
        const PopupFrame frame = AddPopupFrame(root, Title, kPanelSize);
        engine::RectTransform& body = AddElement(*frame.content, "Body", {860.0f, 700.0f});
        Settings settings{.popup = frame.PopupSettings()};
        settings.awayText = AddLabel(body, "Away", "", {820.0f, 80.0f}, {0.0f, 250.0f});
        settings.awayText->SetFontSize(48.0f);
        settings.noteText = AddLabel(body, "Note", "", {820.0f, 70.0f}, {0.0f, 170.0f});
        settings.noteText->SetFontSize(36.0f);
        AddImage(body, "CashIcon", "cash", {170.0f, 170.0f}, {-200.0f, 0.0f});
        settings.amountText = AddLabel(body, "Amount", "", {460.0f, 160.0f}, {90.0f, 0.0f});
        settings.amountText->SetFontSize(110.0f);
        settings.collectButton = AddCollectButton(body);
        settings.doubleButton = AddDoubleButton(body, settings.doublePriceText);
        root.AddComponent<WelcomeBackPopup>().Configure(std::move(settings));
    });
}

void WelcomeBackPopup::Configure(Settings settings) {
    // The frame's part goes to the base popup and is swapped for an empty one, so _settings keeps
    // no second copy of it.
    ConfigurePopup(std::exchange(settings.popup, {}));
    _settings = std::move(settings);
}

void WelcomeBackPopup::Init() {
    // The base is set up first here and torn down last in OnDestroy, so the button handlers live
    // within its lifetime.
    PopupFor::Init();
    if (engine::Button* button = _settings.collectButton.Get()) {
        button->ClickEvent.Subscribe(this, &WelcomeBackPopup::OnCollectClicked);
    }
    if (engine::Button* button = _settings.doubleButton.Get()) {
        button->ClickEvent.Subscribe(this, &WelcomeBackPopup::OnDoubleClicked);
    }
}

void WelcomeBackPopup::OnDestroy() {
    if (engine::Button* button = _settings.collectButton.Get()) {
        button->ClickEvent.Unsubscribe(this, &WelcomeBackPopup::OnCollectClicked);
    }
    if (engine::Button* button = _settings.doubleButton.Get()) {
        button->ClickEvent.Unsubscribe(this, &WelcomeBackPopup::OnDoubleClicked);
    }
    PopupFor::OnDestroy();
}

void WelcomeBackPopup::OnOpen() {
    const OfflineEarnings* earnings = Request()->Earnings();
    // Without earnings a default pay stands in, so the labels are still filled.
    const OfflinePay pay = earnings ? earnings->Pending() : OfflinePay{};
    if (engine::Label* away = _settings.awayText.Get()) {
        away->SetText(
            fmt::format("You were away for {}", TimeHelper::FormatTime(TimeSpan{pay.awaySeconds})));
    }
    if (engine::Label* note = _settings.noteText.Get()) {
        // Away for 36000 seconds with 7200 paid, the note names the first 7200 as the time that
        // earned. When the two are equal, the whole absence was paid and the general line is used.
        note->SetText(pay.paidSeconds < pay.awaySeconds
                          ? fmt::format("Your staff earned for the first {}",
                                        TimeHelper::FormatTime(TimeSpan{pay.paidSeconds}))
                          : std::string("Your staff kept the shops trading"));
    }
    if (engine::Label* amount = _settings.amountText.Get()) {
        amount->SetText(FormatNumber(pay.cash));
    }
    const Player* player = Session::PlayerOf(*this);
    // Worked out once per opening. Premium currency gained while the popup is open does not enable
    // the button until the next OnOpen.
    const bool affordable = earnings && player && earnings->CanDouble(player->Stats());
    if (engine::Button* button = _settings.doubleButton.Get()) {
        // Set in both cases, so a popup that is opened again does not keep the look of its last
        // opening.
        button->SetInteractable(affordable);
        button->GetGameObject().GetComponent<engine::Image>()->SetColor(affordable ? DoubleColour
                                                                                   : GreyedColour);
    }
    if (engine::Label* price = _settings.doublePriceText.Get()) {
        price->SetText(std::to_string(earnings ? earnings->DoublePrice() : 0));
    }
    // The base's opening step runs last, when the widgets already hold their final values.
    PopupFor::OnOpen();
}

void WelcomeBackPopup::Closed() {
    // Closing without pressing a button still collects the plain amount, so dismissing the popup
    // does not forfeit the pay.
    Pay(false);
    PopupFor::Closed();
}

void WelcomeBackPopup::OnCollectClicked() {
    if (Pay(false)) {
        TryClose();
    }
}

void WelcomeBackPopup::OnDoubleClicked() {
    // If nothing could be collected, the popup stays open and the player can still choose the
    // plain amount.
    if (Pay(true)) {
        TryClose();
    }
}

// Returns true only if cash was really paid. A missing request, earnings or player counts as 0
// paid, and so gives false.
bool WelcomeBackPopup::Pay(bool doubled) {
    OfflineEarnings* earnings = Request() ? Request()->Earnings() : nullptr;
    Player* player = Session::PlayerOf(*this);
    const int paid = earnings && player ? earnings->Collect(player->Stats(), doubled) : 0;
    if (paid <= 0) {
        return false;
    }
    if (Session* session = Session::Of(*this)) {
        // Shows the amount Collect returned, not the one on the label. The player cannot be null
        // here, because without one paid is 0 and the function has already returned.
        session->ShowCashReward(paid, player->GetTransform());
    }
    return true;
}

}  // namespace farmshop
