/*
 * Waits for the session to finish initializing, then aims the camera at a new object in the middle
 * of the ground and has the framing show the whole rectangle.
 */
#include "app/MapOverview.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/CameraFraming.h"
#include "game/scene/GameController.h"

namespace farmshop {

void ShowWholeMapAtStart(glm::vec2 groundMin, glm::vec2 groundMax) {
    GameController* session = GameController::TryInstance();
    if (session == nullptr) {
        engine::Log::Error("Cannot frame the whole map: no game session");
        return;
    }
    session->InitializationCompletedEvent.Subscribe([groundMin, groundMax] {
        // Looked up again when the event fires; each link may be null, and a gap anywhere ends at
        // the one error below.
        GameController* current = GameController::TryInstance();
        CameraController* controller = current ? current->GetCameraController() : nullptr;
        engine::Camera* camera = controller ? controller->GetCamera() : nullptr;
        auto* framing = camera ? camera->GetGameObject().GetComponent<CameraFraming>() : nullptr;
        if (framing == nullptr) {
            engine::Log::Error("Cannot frame the whole map: the session has no framed camera");
            return;
        }
        // Ground from (-20, -10) to (40, 30) has its middle at (10, 10); the second component
        // becomes world z.
        const glm::vec2 middle = (groundMin + groundMax) * 0.5f;
        engine::GameObject& centre = current->GetWorld().CreateGameObject("Map Overview Centre");
        centre.GetTransform().SetPosition({middle.x, 0.0f, middle.y});
        controller->SetFollowTarget(centre.GetTransform());
        controller->Init();
        framing->ShowArea(groundMin, groundMax);
    });
}

}  // namespace farmshop
