#pragma once
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace farmshop {

// Moves the game camera's rig. Normally the rig's pivot glides after the follow target (the
// player); a focus request takes it on a tour of the requested world positions, one after the
// other with a "ping" at each stop, and then back to the target; every leg eases in and out.
// Requests made during a tour join its queue (each position once). The tour never moves while a
// popup it waits for is showing or queued, and the popup manager holds back after-all-closed popups
// while IsFocusing.
class CameraController : public engine::Component {
public:
    struct Settings {
        engine::Ref<engine::Camera> camera;
        engine::Ref<engine::Transform> movePivot;
        float moveLerpSpeed = 0.0f;  // share of the remaining distance closed per second
        engine::Ref<engine::Transform> followTarget;
        // Popup classes the tour waits for before each stop, in this order: the upgrade popup,
        // then the hiring popup.
        std::vector<std::type_index> tourWaitsForPopups;
    };

    void Configure(Settings settings) { _settings = std::move(settings); }

    // Puts the pivot exactly on the follow target.
    void Init();
    void SetFollowTarget(engine::Transform& target) { _settings.followTarget = target; }
    // Follows the object tagged "Player" again.
    void ResetFollowTarget();
    // skipIfInView drops the request outright.
    void TemporarilyFocus(glm::vec3 position, bool skipIfInView);

    bool IsFocusing() const { return IsRunning(_focusRoutine); }
    engine::Camera* GetCamera() const { return _settings.camera.Get(); }

protected:
    void Update() override;

private:
    engine::Routine FocusRoutine();
    engine::Routine VisitQueuedPositions();
    engine::Routine ReturnToFollowTarget();
    engine::Routine MovePivot(glm::vec3 destination);
    bool IsWaitedForPopupShowingOrQueued(std::type_index popupType) const;
    glm::vec3 FollowTargetPosition() const;

    Settings _settings;
    std::vector<glm::vec3> _focusQueue;
    engine::RoutineHandle _focusRoutine;
};

}  // namespace farmshop
