/*
 * Puts a button in the HUD's corner and turns a tap into a settings popup request for the
 * session's popup manager.
 */
#include "game/ui/UISettingsButton.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/session/Session.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupWidgets.h"
#include "game/ui/SettingsPopup.h"

namespace farmshop {

UISettingsButton& UISettingsButton::Create(engine::RectTransform& hudRoot) {
    engine::Button& button = AddButton(hudRoot, "Settings Button", "settings", {120.0f, 120.0f});
    auto& rect = *button.GetGameObject().GetComponent<engine::RectTransform>();
    // Anchors and pivot all sit at the top right corner, so the position is an inset: the button's
    // right edge is 30 from the side and its top edge 150 below the top.
    rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({1.0f, 1.0f});
    rect.SetAnchoredPosition({-30.0f, -150.0f});
    auto& settingsButton = button.GetGameObject().AddComponent<UISettingsButton>();
    settingsButton._settings.button = button;
    return settingsButton;
}

void UISettingsButton::Start() {
    if (engine::Button* button = _settings.button.Get()) {
        button->ClickEvent.Subscribe(this, &UISettingsButton::OnClicked);
    }
}

void UISettingsButton::OnDestroy() {
    if (engine::Button* button = _settings.button.Get()) {
        button->ClickEvent.Unsubscribe(this, &UISettingsButton::OnClicked);
    }
}

void UISettingsButton::OnClicked() {
    Session* session = Session::Of(*this);
    // Without a session, or with one that has no popup manager, the tap does nothing.
    if (PopupManager* popups = session ? session->GetPopupManager() : nullptr) {
        popups->RequestPopup(std::make_shared<SettingsPopupRequest>(RequesterOf(*this)), true);
    }
}

}  // namespace farmshop
