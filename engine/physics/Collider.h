#pragma once
// Colliders: the shapes the physics module sees, as components.
//
//   auto& zone = spot.AddComponent<BoxCollider>(glm::vec3{0, 0.5f, 0}, glm::vec3{3, 1, 3});
//   zone.SetIsTrigger(true);   // a zone characters walk into, not a wall
//   wall.AddComponent<BoxCollider>();   // solid: blocks character controllers
//
// A collider takes part while it is active and enabled; it registers with the world's
// PhysicsWorld in OnEnable and leaves in OnDisable (which also ends its contacts, see
// PhysicsWorld). Its layer is its object's (GameObject::Layer()), read at every step.
//
// World shape: centre = TransformPoint(Center()), turned by the world rotation and sized by the
// absolute lossy scale. A sphere scales its radius by the largest axis; a capsule (along its
// local Y) scales its radius by the larger of X and Z and its height by Y, and never gets
// shorter than its two caps. The shape is computed from the transform on every call, so moving
// an object needs no notification.
//
// Traps: sizes and radii must not be negative (setters refuse them with an error). Overriding
// OnEnable/OnDisable is closed to subclasses, since registration hangs on them.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Collider : public Component {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger) { _isTrigger = isTrigger; }
    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center) { _center = center; }

    virtual WorldShape ComputeWorldShape() const = 0;

protected:
    explicit Collider(glm::vec3 center) : _center(center) {}
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;

    glm::vec3 _center;
    bool _isTrigger = false;
    std::uint64_t _serial = 0;  // registration order in the physics module; 0 until first enabled
};

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(glm::vec3 center = glm::vec3(0.0f), glm::vec3 size = glm::vec3(1.0f));
    glm::vec3 Size() const { return _size; }
    void SetSize(glm::vec3 size);
    WorldShape ComputeWorldShape() const override;

private:
    glm::vec3 _size{1.0f};
};

class SphereCollider final : public Collider {
public:
    explicit SphereCollider(glm::vec3 center = glm::vec3(0.0f), float radius = 0.5f);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    WorldShape ComputeWorldShape() const override;

private:
    float _radius = 0.5f;
};

// Upright along its local Y axis; Height() includes both caps.
class CapsuleCollider final : public Collider {
public:
    explicit CapsuleCollider(glm::vec3 center = glm::vec3(0.0f), float radius = 0.5f,
                             float height = 2.0f);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    WorldShape ComputeWorldShape() const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
};

// Shared with CharacterController: a capsule from centre, axis and scaled sizes.
WorldShape CapsuleAround(glm::vec3 center, glm::vec3 up, float radius, float height);
// False, with an error naming the setting, for a negative or non-number value.
bool IsValidSize(float value, const char* setting);

}  // namespace engine
