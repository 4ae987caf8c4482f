#include "game/presentation/CameraFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/World.h"

namespace farmshop {

float CameraFraming::DistanceFor(float aspect) const {
    const float offsetDistance = glm::length(_settings.offset);
    const engine::Camera* camera = _settings.camera.Get();
    if (camera == nullptr || _settings.minVisibleWidth <= 0.0f || aspect <= 0.0f) {
        return offsetDistance;
    }
    const float halfWidth = std::tan(glm::radians(camera->FieldOfView()) * 0.5f) * aspect;
    return std::max(offsetDistance, _settings.minVisibleWidth * 0.5f / halfWidth);
}

void CameraFraming::LateUpdate() {
    engine::Camera* camera = _settings.camera.Get();
    const float offsetDistance = glm::length(_settings.offset);
    if (camera == nullptr || offsetDistance <= 0.0f) {
        return;
    }
    const float distance = DistanceFor(camera->Aspect());
    camera->GetTransform().SetLocalPosition(_settings.offset * (distance / offsetDistance));
}

}  // namespace farmshop
