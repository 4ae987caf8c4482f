/*
 * Builds the bonus popup as a prefab and ties its confirm button to closing it. The template
 * collects the buttons into the settings and passes them to `Configure`; `Init` then subscribes to
 * the confirm button and `OnDestroy` undoes that. Each opening sets again which buttons are shown.
 */
#include "game/ui/BonusDropPopup.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/ui/PopupWidgets.h"

namespace farmshop {

engine::Prefab BonusDropPopup::Template() {
    return engine::Prefab("BonusDropPopup", [](engine::GameObject& root) {
        const PopupFrame frame = AddPopupFrame(root, "Bonus Drop", {900.0f, 1000.0f});
        engine::RectTransform& body = AddElement(*frame.content, "Body", {860.0f, 820.0f});
        // Only the confirm and video buttons are stored here, because those are the ones the popup
        // works with later.
        Settings settings{.popup = frame.PopupSettings()};
        AddImage(body, "PreviewImage", "booster", {260.0f, 260.0f}, {0.0f, 250.0f});
        AddLabel(body, "Description", "A bonus fell from the sky!", {800.0f, 100.0f}, {0.0f, 60.0f})
            .SetFontSize(48.0f);
        AddLabel(body, "Cost", "Free", {400.0f, 80.0f}, {0.0f, -40.0f});
        settings.confirmButton =
            AddTextButton(body, "ConfirmButton", "rounded", "Collect", {360, 120}, {-200, -200});
        settings.confirmButton->GetGameObject().GetComponent<engine::Image>()->SetColor(
            {0.3f, 0.72f, 0.35f, 1.0f});
        settings.videoRewardButton =
            AddTextButton(body, "VideoRewardButton", "skipit", "Watch", {360, 120}, {0, -340});
        engine::Button& premium =
            AddButton(body, "PremiumButton", "rounded", {360.0f, 120.0f}, {200.0f, -200.0f});
        premium.GetGameObject().GetComponent<engine::Image>()->SetColor({0.65f, 0.2f, 0.8f, 1.0f});
        // The gem lies on top of the button, so it lets touches through to it.
        AddImage(RectOf(premium), "Gem", "premium", {80.0f, 80.0f}, {-80.0f, 0.0f})
            .SetRaycastTarget(false);
        AddLabel(RectOf(premium), "Amount", "10", {160.0f, 100.0f}, {40.0f, 0.0f});
        root.AddComponent<BonusDropPopup>().Configure(std::move(settings));
    });
}

void BonusDropPopup::Configure(Settings settings) {
    // The base class takes the popup part before the rest is moved into `_settings`, which leaves
    // that part empty here.
    ConfigurePopup(std::exchange(settings.popup, {}));
    _settings = std::move(settings);
}

void BonusDropPopup::Init() {
    PopupFor::Init();
    // The reference may be empty, in which case the popup simply has no confirm action.
    if (engine::Button* button = _settings.confirmButton.Get()) {
        button->ClickEvent.Subscribe(this, &BonusDropPopup::OnConfirmClicked);
    }
}

// Mirrors `Init` in reverse: the button's event is released before the base class is torn down, so
// a button that outlives the popup cannot call into it.
void BonusDropPopup::OnDestroy() {
    if (engine::Button* button = _settings.confirmButton.Get()) {
        button->ClickEvent.Unsubscribe(this, &BonusDropPopup::OnConfirmClicked);
    }
    PopupFor::OnDestroy();
}

void BonusDropPopup::OnOpen() {
    PopupFor::OnOpen();
    if (engine::Button* button = _settings.confirmButton.Get()) {
        button->GetGameObject().SetActive(true);
    }
    // No advertising provider: there is no video to watch.
    if (engine::Button* button = _settings.videoRewardButton.Get()) {
        button->GetGameObject().SetActive(false);
    }
}

}  // namespace farmshop
