/*
 * Runs a popup's opening and closing as routines, where each direction awaits the other's handle
 * so that their animations never overlap. Open and Close do the bookkeeping around them: the
 * remembered requester, the movement obstruction and the player's moved event. Button clicks and
 * player movement end in TryClose, which asks the manager, and the manager calls Close once it has
 * taken the request off its list. The temporary pair shares the same two handles but leaves
 * events, obstruction and subscription as they are.
 */
#include "game/ui/Popup.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/motion/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/session/AccessibilityOptions.h"
#include "game/session/Session.h"
#include "game/ui/PopupManager.h"
#include "game/world/Player.h"

namespace farmshop {
namespace {

constexpr float kScaleSeconds = 0.3f;

}  // namespace

void Popup::Init() {
    SetViewVisible(false);
    if (engine::Button* button = _settings.closeButton.Get()) {
        button->ClickEvent.Subscribe(this, &Popup::OnCloseClicked);
    }
    if (engine::Button* button = _settings.backgroundButton.Get()) {
        button->ClickEvent.Subscribe(this, &Popup::OnBackgroundButtonClicked);
        button->SetNavigable(false);  // it covers the screen: a gamepad's focus has no place on it
    }
}

void Popup::OnDestroy() {
    if (engine::Button* button = _settings.closeButton.Get()) {
        button->ClickEvent.Unsubscribe(this, &Popup::OnCloseClicked);
    }
    if (engine::Button* button = _settings.backgroundButton.Get()) {
        button->ClickEvent.Unsubscribe(this, &Popup::OnBackgroundButtonClicked);
    }
    // A popup destroyed while open may not have gone through Close, so its subscription to the
    // player has to end here.
    SetPlayerMovedSubscription(false);
}

void Popup::Open(const std::shared_ptr<PopupRequest>& request) {
    // Kept for TryClose, which passes it on so that only this requester's request is closed. A
    // null request leaves it empty, and an empty one matches any requester.
    _requester = request ? request->Requester() : PopupRequester{};
    if (ObstructsPlayerMovement()) {
        if (Player* player = Session::PlayerOf(*this)) {
            player->RegisterMoveObstructer(this);
        }
    }
    if (CloseOnPlayerMovement()) {
        SetPlayerMovedSubscription(true);
    }
    _openRoutine = StartRoutine(OpenRoutine());
}

void Popup::Close() {
    // The routine runs up to its first real wait at once, so after a finished opening IsOpen is
    // already false when CloseEvent is raised. During the opening animation it stays true until
    // that has ended.
    _closeRoutine = StartRoutine(CloseRoutine());
    if (ObstructsPlayerMovement()) {
        if (Player* player = Session::PlayerOf(*this)) {
            player->DeregisterMoveObstructer(this);
        }
    }
    if (CloseOnPlayerMovement()) {
        SetPlayerMovedSubscription(false);
    }
    CloseEvent.Raise(*this);
}

void Popup::OnOpen() {
    OpenEvent.Raise(*this);
}

void Popup::Opened() {
    OpenedEvent.Raise(*this);
}

void Popup::Closed() {
    ClosedEvent.Raise(*this);
}

void Popup::OnCloseClicked() {
    TryClose();
}

void Popup::OnBackgroundButtonClicked() {
    TryClose();
}

// Reduced motion: half as long, and no overshoot past the panel's size.
engine::Routine Popup::OpenAnimation() {
    if (!_settings.animationScaleContainer) {
        co_return;
    }
    _settings.animationScaleContainer->SetLocalScale(glm::vec3(0.0f));
    co_await engine::NextFrame();
    // Looked up again, since the container may have been destroyed during the wait.
    if (engine::Transform* container = _settings.animationScaleContainer.Get()) {
        const AccessibilityOptions& options = AccessibilityOptions::Of(*this);
        co_await engine::TweenSystem::Of(*this)
            .Scale(*container, PanelScale(), options.MotionSeconds(kScaleSeconds))
            .SetEase(options.MotionEase(engine::Ease::OutBack))
            .WaitForCompletion();
    }
}

engine::Routine Popup::CloseAnimation() {
    if (engine::Transform* container = _settings.animationScaleContainer.Get()) {
        const AccessibilityOptions& options = AccessibilityOptions::Of(*this);
        co_await engine::TweenSystem::Of(*this)
            .Scale(*container, 0.0f, options.MotionSeconds(kScaleSeconds))
            .SetEase(options.MotionEase(engine::Ease::InBack))
            .WaitForCompletion();
    }
}

// The panel's whole rectangle stays inside the safe area: a large UI scale on a narrow screen
// would otherwise push its sides off it.
float Popup::PanelScale() const {
    const engine::Transform* container = _settings.animationScaleContainer.Get();
    if (!container) {
        return 1.0f;
    }
    const auto* rect = container->GetGameObject().GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = engine::Canvas::RootOf(container->GetGameObject());
    // A side of zero would break the division below, so such a panel keeps its full size.
    if (!rect || !canvas || rect->SizeDelta().x <= 0.0f || rect->SizeDelta().y <= 0.0f) {
        return 1.0f;
    }
    const engine::ScreenRect& safe = GetWorld().GetScreen().safeArea;
    // Dividing by the canvas's scale factor gives the units of SizeDelta: a safe area of 1080 x
    // 1920 at factor 2 leaves 540 x 960, so a 600 x 800 panel gets fits of 0.9 and 1.2 and is
    // scaled to 0.9.
    const glm::vec2 room = glm::vec2(safe.width, safe.height) / canvas->ScaleFactor();
    const glm::vec2 fit = room / rect->SizeDelta();
    return std::min({1.0f, fit.x, fit.y});
}

void Popup::FitPanel() {
    engine::Transform* container = _settings.animationScaleContainer.Get();
    if (container && IsOpen()) {
        // A running opening tween would go on towards the scale it was given at its start, so it
        // is completed before the new scale is set. A closing popup has IsOpen false and keeps
        // shrinking.
        engine::TweenSystem::Of(*this).Complete(*container);
        container->SetLocalScale(glm::vec3(PanelScale()));
    }
}

void Popup::OpenAfterTemporaryClose() {
    _openRoutine = StartRoutine(OpenAfterTemporaryCloseRoutine());
}

void Popup::CloseTemporarily() {
    _closeRoutine = StartRoutine(CloseTemporarilyRoutine());
}

void Popup::TryClose() {
    // Goes through the manager rather than straight to Close, so that the request leaves its
    // section and hidden or queued popups get their turn. Without a session nothing happens.
    Session* session = Session::Of(*this);
    if (PopupManager* popups = session ? session->GetPopupManager() : nullptr) {
        popups->ClosePopup(this, _requester);
    }
}

void Popup::OnPlayerMoved() {
    TryClose();
}

engine::Routine Popup::OpenRoutine() {
    // Taken before the wait below: if an earlier close is still playing, the frame has changed by
    // the time Opened is due and LeaveFrame adds nothing.
    const std::int64_t startFrame = FrameCount();
    co_await _closeRoutine;
    SetIsOpen(true);
    SetViewVisible(true);
    OnOpen();
    co_await OpenAnimation();
    co_await LeaveFrame(startFrame);
    Opened();
}

engine::Routine Popup::CloseRoutine() {
    const std::int64_t startFrame = FrameCount();
    co_await _openRoutine;
    SetIsOpen(false);
    co_await CloseAnimation();
    co_await LeaveFrame(startFrame);
    // The view is still active while Closed runs and is hidden only afterwards.
    Closed();
    SetViewVisible(false);
}

engine::Routine Popup::OpenAfterTemporaryCloseRoutine() {
    co_await _closeRoutine;
    SetIsOpen(true);
    SetViewVisible(true);
    co_await OpenAnimation();
}

engine::Routine Popup::CloseTemporarilyRoutine() {
    co_await _openRoutine;
    SetIsOpen(false);
    co_await CloseAnimation();
    SetViewVisible(false);
}

// Without an animation the open and close routines would finish inside Open() and Close(), and
// Opened/Closed would come before the manager announced the change; their ends always wait for
// a later frame.
engine::Routine Popup::LeaveFrame(std::int64_t frame) {
    // With no animation, a popup opened in frame 100 still counts 100 here and goes on in 101;
    // after an animation over several frames it goes on at once.
    if (FrameCount() == frame) {
        co_await engine::NextFrame();
    }
}

std::int64_t Popup::FrameCount() const {
    return GetWorld().GetTime().FrameCount();
}

void Popup::SetViewVisible(bool visible) {
    if (engine::GameObject* view = _settings.view.Get()) {
        view->SetActive(visible);
    }
}

void Popup::SetPlayerMovedSubscription(bool subscribed) {
    Player* player = Session::PlayerOf(*this);
    if (!player) {
        return;
    }
    if (subscribed) {
        player->MovedEvent.Subscribe(this, &Popup::OnPlayerMoved);
    } else {
        player->MovedEvent.Unsubscribe(this, &Popup::OnPlayerMoved);
    }
}

}  // namespace farmshop
