/*
 * Copies the main camera's rotation to its object late in each frame; with no camera at Awake the
 * reference stays empty and the rotation is left alone.
 */
#include "game/presentation/FaceCamera.h"

#include "engine/core/Camera.h"
#include "engine/core/World.h"

namespace farmshop {

void FaceCamera::Awake() {
    _transform = GetTransform();
    if (engine::Camera* camera = engine::Camera::Main(GetWorld())) {
        _cameraTransform = camera->GetTransform();
    }
}

void FaceCamera::LateUpdate() {
    engine::Transform* self = _transform.Get();
    const engine::Transform* camera = _cameraTransform.Get();
    if (self && camera) {
        self->SetRotation(camera->Rotation());
    }
}

}  // namespace farmshop
