/*
 * Puts a shop button on the HUD and switches it on or off by the player's level. Create leaves it
 * off, and Start waits for the session's completion event, whose handler, Init, checks the current
 * level once and then subscribes to level changes. Each check ends in EnableButton or
 * DisableButton, which set the flag that the click handler reads.
 */
#include "game/ui/UiShopButton.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/Balance.h"
#include "game/economy/PlayerStats.h"
#include "game/session/Session.h"
#include "game/ui/IAPShopPopup.h"
#include "game/ui/PopupManager.h"
#include "game/world/Player.h"

namespace farmshop {
namespace {

PlayerStats* StatsOf(const engine::Component& from) {
    Player* player = Session::PlayerOf(from);
    return player ? &player->Stats() : nullptr;
}

}  // namespace

UiShopButton& UiShopButton::Create(engine::RectTransform& hudRoot) {
    engine::RectTransform& rect =
        engine::RectTransform::CreateObject(hudRoot.GetWorld(), "UiShopButton", &hudRoot);
    // Anchors and pivot share the parent's top right corner, so the position is an offset from it:
    // 30 units in and 290 down.
    rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({1.0f, 1.0f});
    rect.SetAnchoredPosition({-30.0f, -290.0f});
    rect.SetSizeDelta({120.0f, 120.0f});
    engine::GameObject& object = rect.GetGameObject();
    auto& image = object.AddComponent<engine::Image>();
    image.SetSpriteId("shop");
    auto& button = object.AddComponent<engine::Button>();
    auto& shopButton = object.AddComponent<UiShopButton>();
    shopButton.Configure({.button = button, .image = image});
    shopButton.DisableButton();
    button.ClickEvent.Subscribe(&shopButton, &UiShopButton::OnButtonClicked);
    return shopButton;
}

void UiShopButton::Start() {
    if (Session* session = Session::Of(*this)) {
        session->InitializationCompletedEvent.Subscribe(this, &UiShopButton::Init);
    }
}

void UiShopButton::OnDestroy() {
    if (Session* session = Session::Of(*this)) {
        session->InitializationCompletedEvent.Unsubscribe(this, &UiShopButton::Init);
    }
    if (engine::Button* button = _settings.button.Get()) {
        button->ClickEvent.Unsubscribe(this, &UiShopButton::OnButtonClicked);
    }
    // Only a button that got through Init has a level handler to remove, and the player may
    // already be gone by now.
    if (PlayerStats* stats = _subscribed ? StatsOf(*this) : nullptr) {
        stats->LevelChangedEvent.Unsubscribe(this, &UiShopButton::OnLevelChanged);
    }
}

void UiShopButton::Init() {
    PlayerStats* stats = StatsOf(*this);
    // The flag keeps a second call from adding the handler twice. Without a player it stays false,
    // so a later call can still subscribe.
    if (!stats || _subscribed) {
        return;
    }
    CheckRequirements(stats->Level());
    stats->LevelChangedEvent.Subscribe(this, &UiShopButton::OnLevelChanged);
    _subscribed = true;
}

void UiShopButton::CheckRequirements(int level) {
    const Session* session = Session::Of(*this);
    const Balance* balance = session ? session->GetBalance() : nullptr;
    // The required level itself counts: with a requirement of 5, level 4 disables and level 5
    // enables. A missing session or balance also disables.
    if (balance && level >= balance->IAPShopLevelRequirement) {
        EnableButton();
    } else {
        DisableButton();
    }
}

void UiShopButton::OnLevelChanged(int newLevel, int /*oldLevel*/) {
    CheckRequirements(newLevel);
}

void UiShopButton::EnableButton() {
    _enabled = true;
    if (engine::Image* image = _settings.image.Get()) {
        image->SetRaycastTarget(true);
        image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    }
}

void UiShopButton::DisableButton() {
    _enabled = false;
    if (engine::Image* image = _settings.image.Get()) {
        image->SetRaycastTarget(false);
        // Alpha hides the image while the object stays active.
        image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    }
}

void UiShopButton::OnButtonClicked() {
    const Session* session = Session::Of(*this);
    PopupManager* popups = session ? session->GetPopupManager() : nullptr;
    // The handler is public, so a call that does not come from a touch is held to the level too.
    if (_enabled && popups) {
        popups->RequestPopup(
            std::make_shared<IAPShopPopupRequest>(RequesterOf(*this), FocusType::None));
    }
}

}  // namespace farmshop
