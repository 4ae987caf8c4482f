#include "game/ui/Popup.h"

#include "engine/core/World.h"
#include "engine/motion/TweenSystem.h"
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
    SetPlayerMovedSubscription(false);
}

void Popup::Open(const std::shared_ptr<PopupRequest>& request) {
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

engine::Routine Popup::OpenAnimation() {
    if (!_settings.animationScaleContainer) {
        co_return;
    }
    _settings.animationScaleContainer->SetLocalScale(glm::vec3(0.0f));
    co_await engine::NextFrame();
    if (engine::Transform* container = _settings.animationScaleContainer.Get()) {
        co_await engine::TweenSystem::Of(*this)
            .Scale(*container, 1.0f, kScaleSeconds)
            .SetEase(engine::Ease::OutBack)
            .WaitForCompletion();
    }
}

engine::Routine Popup::CloseAnimation() {
    if (engine::Transform* container = _settings.animationScaleContainer.Get()) {
        co_await engine::TweenSystem::Of(*this)
            .Scale(*container, 0.0f, kScaleSeconds)
            .SetEase(engine::Ease::InBack)
            .WaitForCompletion();
    }
}

void Popup::OpenAfterTemporaryClose() {
    _openRoutine = StartRoutine(OpenAfterTemporaryCloseRoutine());
}

void Popup::CloseTemporarily() {
    _closeRoutine = StartRoutine(CloseTemporarilyRoutine());
}

void Popup::TryClose() {
    Session* session = Session::Of(*this);
    if (PopupManager* popups = session ? session->GetPopupManager() : nullptr) {
        popups->ClosePopup(this, _requester);
    }
}

void Popup::OnPlayerMoved() {
    TryClose();
}

engine::Routine Popup::OpenRoutine() {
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
