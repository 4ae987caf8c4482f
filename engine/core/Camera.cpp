/*
 * Maps points between world, viewport and screen space and builds the view and projection
 * matrices. The point conversions do without the matrices: they move between world and camera
 * space by position and rotation, and scale by half the view's extent at the point's depth.
 * Enabling a camera enters it in a list held by its world, and Main searches that list.
 */
#include "engine/core/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"

namespace engine {

namespace {

struct EnabledCameras : WorldModule {
    explicit EnabledCameras(World&) {}
    std::vector<Camera*> cameras;  // in the order they were enabled
};

}  // namespace

// A camera enabled again goes to the back of the list, which can change the one Main picks among
// several tagged.
void Camera::OnEnable() {
    GetWorld().Module<EnabledCameras>().cameras.push_back(this);
}

void Camera::OnDisable() {
    if (auto* enabled = GetWorld().FindModule<EnabledCameras>()) {
        std::erase(enabled->cameras, this);
    }
}

float Camera::Aspect() const {
    return GetWorld().GetScreen().Aspect();
}

glm::mat4 Camera::ViewMatrix() const {
    // The view space looks along -Z (OpenGL), the world along the camera's +Z: flip Z.
    const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    return flip * GetTransform().WorldToLocalMatrix();
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspective(glm::radians(_fieldOfView), Aspect(), _near, _far);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const Transform& transform = GetTransform();
    const glm::vec3 local = glm::inverse(transform.Rotation()) * (world - transform.Position());
    const float depth = local.z;
    const float halfHeight = std::tan(glm::radians(_fieldOfView) * 0.5f);
    const float halfWidth = halfHeight * Aspect();
    // Dividing by a depth near zero would blow up, so such a point reads as the centre. A negative
    // depth passes and mirrors x and y, so callers need to check z.
    if (std::abs(depth) < 1e-6f) {
        return {0.5f, 0.5f, depth};
    }
    // At 90 degrees and aspect 1 both halves are 1, so a local point (1, 0, 2) lands at x = 0.5 +
    // 0.5 * 0.5 = 0.75.
    return {0.5f + local.x / (depth * halfWidth) * 0.5f,
            0.5f + local.y / (depth * halfHeight) * 0.5f, depth};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    const float halfHeight = std::tan(glm::radians(_fieldOfView) * 0.5f);
    const float halfWidth = halfHeight * Aspect();
    const float depth = viewport.z;
    // Undoes WorldToViewportPoint: x = 0.75 at depth 2 in that view returns to 1. At depth 0 every
    // point collapses onto the camera's position.
    const glm::vec3 local{(viewport.x - 0.5f) * 2.0f * halfWidth * depth,
                          (viewport.y - 0.5f) * 2.0f * halfHeight * depth, depth};
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const Screen& screen = GetWorld().GetScreen();
    const glm::vec3 viewport = WorldToViewportPoint(world);
    return {viewport.x * screen.width, viewport.y * screen.height, viewport.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 point) const {
    const Screen& screen = GetWorld().GetScreen();
    // z is a depth in world units, not pixels, so it passes through unscaled.
    return ViewportToWorldPoint({point.x / screen.width, point.y / screen.height, point.z});
}

Camera* Camera::Main(const World& world) {
    const auto* enabled = world.FindModule<EnabledCameras>();
    if (enabled == nullptr) {
        return nullptr;
    }
    // Tags are read on each call, so retagging an enabled camera counts at once.
    const auto tagged = std::ranges::find_if(enabled->cameras, [](const Camera* camera) {
        return camera->GetGameObject().Tag() == "MainCamera";
    });
    return tagged == enabled->cameras.end() ? nullptr : *tagged;
}

}  // namespace engine
