/*
 * Turns collider settings plus the object's transform into world shapes, and ties a collider's
 * enabled state to its registration with the physics world. Sizes pass through IsValidSize on
 * their way in, from constructors too, so the shape functions compute without checking again.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Zero passes; NaN fails the comparison and is refused like a negative value.
bool IsValidSize(float value, const char* setting) {
    if (value >= 0.0f) {
        return true;
    }
    Log::Error("Collider {} must be zero or more, got {}; the old value stays", setting, value);
    return false;
}

// Height includes both caps, so the core reaches height / 2 - radius each way from the center:
// height 2 and radius 0.5 give 0.5. Where height is below twice the radius, the core shrinks to a
// point and the shape is a sphere of the full radius.
WorldShape CapsuleAround(glm::vec3 center, glm::vec3 up, float radius, float height) {
    const float core = std::max(height * 0.5f - radius, 0.0f);
    return WorldShape::Capsule(center - up * core, center + up * core, radius);
}

void Collider::OnEnable() {
    GetWorld().Module<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    // Unlike OnEnable, this copes with a world that has no physics module, where there is nothing
    // to unregister from.
    if (auto* physics = GetWorld().FindModule<PhysicsWorld>()) {
        physics->Unregister(*this);
    }
}

BoxCollider::BoxCollider(glm::vec3 center, glm::vec3 size) : Collider(center) {
    SetSize(size);
}

void BoxCollider::SetSize(glm::vec3 size) {
    // One bad axis rejects the whole vector, and only the first bad one is logged.
    if (IsValidSize(size.x, "size x") && IsValidSize(size.y, "size y") &&
        IsValidSize(size.z, "size z")) {
        _size = size;
    }
}

WorldShape BoxCollider::ComputeWorldShape() const {
    const Transform& transform = GetTransform();
    // Box takes half extents: size 2 at scale -3 gives 3.
    return WorldShape::Box(transform.TransformPoint(Center()), transform.Rotation(),
                           0.5f * _size * glm::abs(transform.LossyScale()));
}

SphereCollider::SphereCollider(glm::vec3 center, float radius) : Collider(center) {
    SetRadius(radius);
}

void SphereCollider::SetRadius(float radius) {
    if (IsValidSize(radius, "radius")) {
        _radius = radius;
    }
}

WorldShape SphereCollider::ComputeWorldShape() const {
    const Transform& transform = GetTransform();
    const glm::vec3 scale = glm::abs(transform.LossyScale());
    const glm::vec3 center = transform.TransformPoint(Center());
    // A sphere is a capsule with both ends at one point. It cannot stretch into an ellipsoid, so
    // the largest axis scale wins.
    return WorldShape::Capsule(center, center, _radius * std::max({scale.x, scale.y, scale.z}));
}

CapsuleCollider::CapsuleCollider(glm::vec3 center, float radius, float height) : Collider(center) {
    SetRadius(radius);
    SetHeight(height);
}

void CapsuleCollider::SetRadius(float radius) {
    if (IsValidSize(radius, "radius")) {
        _radius = radius;
    }
}

void CapsuleCollider::SetHeight(float height) {
    if (IsValidSize(height, "height")) {
        _height = height;
    }
}

WorldShape CapsuleCollider::ComputeWorldShape() const {
    const Transform& transform = GetTransform();
    const glm::vec3 scale = glm::abs(transform.LossyScale());
    // The axis follows the object's rotation here, while CharacterController passes a fixed world
    // up.
    return CapsuleAround(transform.TransformPoint(Center()), transform.Up(),
                         _radius * std::max(scale.x, scale.z), _height * scale.y);
}

}  // namespace engine
