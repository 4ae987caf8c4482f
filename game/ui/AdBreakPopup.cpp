/*
 * Builds the notice as a prefab and fills in its reward each time it opens. The prefab's builder
 * creates the widgets and hands the frame and the amount label to `Configure`; the number itself
 * comes from the request that opened the popup.
 */
#include "game/ui/AdBreakPopup.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "game/ui/PopupWidgets.h"

namespace farmshop {

engine::Prefab AdBreakPopup::Template() {
    return engine::Prefab("AdBreakPopup", [](engine::GameObject& root) {
        const PopupFrame frame = AddPopupFrame(root, "Ad Break", {900.0f, 700.0f});
        engine::RectTransform& body = AddElement(*frame.content, "Body", {860.0f, 500.0f});
        AddLabel(body, "Text", "An ad is coming up. Your reward:", {800.0f, 100.0f}, {0.0f, 150.0f})
            .SetFontSize(44.0f);
        AddImage(body, "CashIcon", "cash", {140.0f, 140.0f}, {-120.0f, -20.0f});
        engine::Label& amount =
            AddLabel(body, "RewardAmount", "0", {300.0f, 120.0f}, {90.0f, -20.0f});
        amount.SetFontSize(72.0f);
        amount.SetShadowColor(kTextShadow);
        root.AddComponent<AdBreakPopup>().Configure(
            {.popup = frame.PopupSettings(), .rewardAmountText = amount});
    });
}

void AdBreakPopup::Configure(Settings settings) {
    // Takes the popup part out first, leaving an empty one, so only the base class keeps those
    // references.
    ConfigurePopup(std::exchange(settings.popup, {}));
    _settings = std::move(settings);
}

void AdBreakPopup::OnOpen() {
    PopupFor::OnOpen();
    const AdBreakPopupRequest* request = Request();
    // With no label or no request the amount keeps its previous text, at first the template's "0".
    if (engine::Label* label = _settings.rewardAmountText.Get(); label && request) {
        label->SetText(std::to_string(request->CashReward));
    }
}

}  // namespace farmshop
