#include "game/presentation/CameraFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace farmshop {
namespace {

// Room around a shown area, so its border does not touch the window's.
constexpr float kAreaMargin = 1.05f;

}  // namespace

float CameraFraming::DistanceFor(float aspect) const {
    const float offsetDistance = glm::length(_settings.offset);
    const engine::Camera* camera = _settings.camera.Get();
    if (camera == nullptr || _settings.minVisibleWidth <= 0.0f || aspect <= 0.0f) {
        return offsetDistance;
    }
    const float halfWidth = std::tan(glm::radians(camera->FieldOfView()) * 0.5f) * aspect;
    return std::max(offsetDistance, _settings.minVisibleWidth * 0.5f / halfWidth);
}

float CameraFraming::DistanceToShow(const Area& area, float aspect) const {
    const engine::Camera& camera = *_settings.camera.Get();
    const engine::Transform& view = camera.GetTransform();
    const engine::Transform* pivot = view.Parent();
    const glm::vec3 centre = pivot != nullptr ? pivot->Position() : glm::vec3(0.0f);
    const float tanUp = std::tan(glm::radians(camera.FieldOfView()) * 0.5f) / kAreaMargin;
    const float tanAcross = tanUp * aspect;
    // A corner at depth z shows while |across| <= z tanAcross and |up| <= z tanUp; the camera's
    // depth of a point grows one for one with its distance back along the offset.
    float distance = 0.0f;
    for (const glm::vec2 corner : {area.min, area.max, glm::vec2(area.min.x, area.max.y),
                                   glm::vec2(area.max.x, area.min.y)}) {
        const glm::vec3 fromPivot = glm::vec3(corner.x, 0.0f, corner.y) - centre;
        const float depth = glm::dot(fromPivot, view.Forward());
        distance =
            std::max({distance, std::abs(glm::dot(fromPivot, view.Right())) / tanAcross - depth,
                      std::abs(glm::dot(fromPivot, view.Up())) / tanUp - depth});
    }
    return distance;
}

void CameraFraming::LateUpdate() {
    engine::Camera* camera = _settings.camera.Get();
    const float offsetDistance = glm::length(_settings.offset);
    if (camera == nullptr || offsetDistance <= 0.0f) {
        return;
    }
    float distance = DistanceFor(camera->Aspect());
    if (_shownArea && camera->Aspect() > 0.0f) {
        distance = std::max(distance, DistanceToShow(*_shownArea, camera->Aspect()));
    }
    camera->GetTransform().SetLocalPosition(_settings.offset * (distance / offsetDistance));
}

}  // namespace farmshop
