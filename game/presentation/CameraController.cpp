/*
 * Drives the camera pivot in two modes: Update glides it after the follow target, and a running
 * focus routine replaces that with a tour. TemporarilyFocus fills the queue and starts the routine
 * when none runs. The routine then alternates between emptying the queue and gliding back, until a
 * return ends with nothing queued. The pivot and target are fetched afresh for each use because
 * either may be gone by a later frame.
 */
#include "game/presentation/CameraController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/motion/Ease.h"
#include "engine/motion/TweenSystem.h"
#include "game/session/Session.h"

namespace farmshop {
namespace {

constexpr double kTourStartDelaySeconds = 1.3;
constexpr float kPivotMoveSeconds = 0.5f;
constexpr double kStopSeconds = 1.0;
constexpr float kReturnSpeed = 2.0f;  // the glide back takes half a second

}  // namespace

void CameraController::Init() {
    if (engine::Transform* pivot = _settings.movePivot.Get()) {
        pivot->SetPosition(FollowTargetPosition());
    }
}

void CameraController::ResetFollowTarget() {
    engine::GameObject* player = GetWorld().FindWithTag("Player");
    _settings.followTarget = player ? &player->GetTransform() : nullptr;
}

void CameraController::TemporarilyFocus(glm::vec3 position, bool skipIfInView) {
    if (skipIfInView) {
        return;
    }
    // The routine waits a frame before it tests the queue, so the position added below is there in
    // time.
    if (!IsFocusing()) {
        _focusRoutine = StartRoutine(FocusRoutine());
    }
    // Compared by exact coordinates with the waiting stops only; one already taken off the queue
    // can be added again.
    if (std::find(_focusQueue.begin(), _focusQueue.end(), position) == _focusQueue.end()) {
        _focusQueue.push_back(position);
    }
}

void CameraController::Update() {
    engine::Transform* pivot = _settings.movePivot.Get();
    if (IsFocusing() || !pivot) {
        return;
    }
    // With moveLerpSpeed 5 and a 0.02 second frame the share is 0.1; the clamp keeps a long frame
    // from overshooting the target.
    const float share =
        std::clamp(_settings.moveLerpSpeed * GetWorld().GetTime().DeltaTime(), 0.0f, 1.0f);
    const glm::vec3 from = pivot->Position();
    pivot->SetPosition(from + (FollowTargetPosition() - from) * share);
}

engine::Routine CameraController::FocusRoutine() {
    co_await engine::NextFrame();
    co_await engine::WaitForSeconds(kTourStartDelaySeconds);
    // A return cut short by a new request leaves the queue filled, which sends the loop round for
    // another visit.
    while (!_focusQueue.empty()) {
        co_await VisitQueuedPositions();
        co_await ReturnToFollowTarget();
    }
    if (engine::Transform* pivot = _settings.movePivot.Get()) {
        pivot->SetPosition(FollowTargetPosition());
    }
}

engine::Routine CameraController::VisitQueuedPositions() {
    while (!_focusQueue.empty()) {
        for (const std::type_index popupType : _settings.tourWaitsForPopups) {
            while (IsWaitedForPopupShowingOrQueued(popupType)) {
                co_await engine::NextFrame();
            }
        }
        const glm::vec3 destination = _focusQueue.front();
        _focusQueue.erase(_focusQueue.begin());
        co_await MovePivot(destination);
        Session::StartSound(*this, "ping");
        co_await engine::WaitForSeconds(kStopSeconds);
    }
}

// Ends early, where the pivot stands, as soon as another position is queued.
engine::Routine CameraController::ReturnToFollowTarget() {
    const engine::Transform* pivot = _settings.movePivot.Get();
    if (!pivot) {
        co_return;
    }
    const glm::vec3 start = pivot->Position();
    float t = 0.0f;
    while (_focusQueue.empty()) {
        engine::Transform* current = _settings.movePivot.Get();
        if (!current) {
            co_return;
        }
        // A 0.1 second frame adds 0.2 to t; the ease sees at most 1, so a frame that runs past the
        // end still lands on the target.
        t += kReturnSpeed * GetWorld().GetTime().DeltaTime();
        const float eased = engine::Evaluate(engine::Ease::InOutSine, std::min(t, 1.0f));
        // The start is fixed but the target is read each frame, so the glide still arrives when
        // the target walks.
        current->SetPosition(start + (FollowTargetPosition() - start) * eased);
        if (t >= 1.0f) {
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine CameraController::MovePivot(glm::vec3 destination) {
    if (engine::Transform* pivot = _settings.movePivot.Get()) {
        co_await engine::TweenSystem::Of(*this)
            .Move(*pivot, destination, kPivotMoveSeconds)
            .SetEase(engine::Ease::InOutSine)
            .WaitForCompletion();
    }
}

bool CameraController::IsWaitedForPopupShowingOrQueued(std::type_index popupType) const {
    const Session* session = Session::Of(*this);
    return session && session->IsShowingOrQueuedPopupOfType(popupType);
}

glm::vec3 CameraController::FollowTargetPosition() const {
    if (const engine::Transform* target = _settings.followTarget.Get()) {
        return target->Position();
    }
    // Without a target the pivot's own position is returned, so following leaves it in place; the
    // origin is used only when both are gone.
    const engine::Transform* pivot = _settings.movePivot.Get();
    return pivot ? pivot->Position() : glm::vec3(0.0f);
}

}  // namespace farmshop
