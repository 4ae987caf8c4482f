/*
 * Builds a HUD button that opens the tasks popup, and keeps its view and badge in step with the
 * mission board. The session's and the board's events all lead to UpdateNotification, which works
 * out both flags from the board's present state and not from the event's argument, so repeated
 * events or a different order give the same result. Start makes the subscriptions and OnDestroy
 * has to undo the same list.
 */
#include "game/ui/UITaskButton.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/motion/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/session/Session.h"
#include "game/ui/MissionsPopup.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupWidgets.h"
#include "game/world/MissionBoard.h"

namespace farmshop {
namespace {

constexpr glm::vec2 kSize{120.0f, 120.0f};
constexpr float kPulseScale = 1.3f;
constexpr float kPulseSeconds = 1.0f;

}  // namespace

UITaskButton& UITaskButton::Create(engine::RectTransform& hudRoot,
                                   engine::Ref<MissionBoard> board) {
    engine::RectTransform& root =
        engine::RectTransform::CreateObject(hudRoot.GetWorld(), "TasksButton", &hudRoot);
    // Anchors and pivot share the top left corner, so the button's left edge lies 30 in and its
    // top edge 150 down.
    root.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    root.SetPivot({0.0f, 1.0f});
    root.SetAnchoredPosition({30.0f, -150.0f});
    root.SetSizeDelta(kSize);
    Settings settings{.board = board};
    engine::RectTransform& view = AddElement(root, "View", kSize);
    settings.view = view.GetGameObject();
    engine::Button& button = AddButton(view, "Button", "rounded", kSize);
    button.GetGameObject().GetComponent<engine::Image>()->SetColor({0.1f, 0.15f, 0.2f, 0.55f});
    settings.button = button;
    AddImage(view, "Icon", "tasks", kSize * 0.75f).SetRaycastTarget(false);
    // The badge's centre is at 0.4 * 120 = 48 from the view's centre on both axes. With a radius
    // of 24 it reaches 72, which is 12 past the button's edge at 60.
    engine::Image& badge = AddImage(view, "Notification", "circle", {48.0f, 48.0f}, kSize * 0.4f);
    badge.SetColor({0.94f, 0.27f, 0.27f, 1.0f});
    badge.SetRaycastTarget(false);
    AddLabel(*badge.GetGameObject().GetComponent<engine::RectTransform>(), "Mark", "!",
             {48.0f, 48.0f})
        .SetFontSize(40.0f);
    settings.notificationContainer = badge.GetGameObject();
    // Hidden from the start; UpdateNotification in Start shows it at once if the board is already
    // unlocked.
    view.GetGameObject().SetActive(false);
    auto& component = root.GetGameObject().AddComponent<UITaskButton>();
    // The settings must be in place before Start runs, because it subscribes through them.
    component._settings = std::move(settings);
    return component;
}

void UITaskButton::Start() {
    if (engine::Button* button = _settings.button.Get()) {
        button->ClickEvent.Subscribe(this, &UITaskButton::OnButtonClicked);
    }
    if (engine::GameObject* badge = _settings.notificationContainer.Get()) {
        // One pulse takes two seconds: one up to 1.3, one back. The loop count of -1 means it does
        // not end by itself, so OnDestroy kills it.
        engine::TweenSystem::Of(*this)
            .Scale(badge->GetTransform(), kPulseScale, kPulseSeconds)
            .SetEase(engine::Ease::InOutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (Session* session = Session::Of(*this)) {
        session->InitializationCompletedEvent.Subscribe(this,
                                                        &UITaskButton::OnInitializationCompleted);
    }
    if (MissionBoard* board = _settings.board.Get()) {
        board->UnlockedEvent.Subscribe(this, &UITaskButton::OnMissionBoardUnlocked);
        board->ShownChangedEvent.Subscribe(this, &UITaskButton::OnBoardChanged);
        board->MissionCompletedEvent.Subscribe(this, &UITaskButton::OnCompleted);
    }
    // Picks up whatever the board reached before the subscriptions above were made.
    UpdateNotification();
}

void UITaskButton::OnDestroy() {
    if (engine::GameObject* badge = _settings.notificationContainer.Get()) {
        engine::TweenSystem::Of(*this).Kill(badge->GetTransform());
    }
    if (engine::Button* button = _settings.button.Get()) {
        button->ClickEvent.Unsubscribe(this, &UITaskButton::OnButtonClicked);
    }
    if (Session* session = Session::Of(*this)) {
        session->InitializationCompletedEvent.Unsubscribe(this,
                                                          &UITaskButton::OnInitializationCompleted);
    }
    // A board that is already gone has no subscriptions left to undo.
    if (MissionBoard* board = _settings.board.Get()) {
        board->UnlockedEvent.Unsubscribe(this, &UITaskButton::OnMissionBoardUnlocked);
        board->ShownChangedEvent.Unsubscribe(this, &UITaskButton::OnBoardChanged);
        board->MissionCompletedEvent.Unsubscribe(this, &UITaskButton::OnCompleted);
    }
}

// Unlike a bare hide, the notification shows while a reward waits: that is what it is for.
void UITaskButton::UpdateNotification() {
    const MissionBoard* board = _settings.board.Get();
    if (engine::GameObject* view = _settings.view.Get()) {
        // Without a board both the view and the badge are hidden.
        view->SetActive(board != nullptr && board->Unlocked());
    }
    if (engine::GameObject* badge = _settings.notificationContainer.Get()) {
        // The badge is a child of the view, so a pending reward stays out of sight while the view
        // is off.
        badge->SetActive(board != nullptr && board->RewardPending());
    }
}

void UITaskButton::OnMissionBoardUnlocked(MissionBoard& /*board*/) {
    UpdateNotification();
}

void UITaskButton::OnButtonClicked() {
    Session* session = Session::Of(*this);
    // The tap is dropped when there is no session or it has no popup manager.
    if (PopupManager* popups = session ? session->GetPopupManager() : nullptr) {
        popups->RequestPopup(std::make_shared<MissionsPopupRequest>(RequesterOf(*this)));
    }
}

}  // namespace farmshop
