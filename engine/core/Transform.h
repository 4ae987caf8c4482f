#pragma once
// Transform: position, rotation and scale of a GameObject relative to its parent, and the
// hierarchy itself (parent and ordered children). Every GameObject has exactly one.
//
// Axes follow the usual game-engine convention: +X right, +Y up, +Z forward. World values are
// derived from the parent chain and cached; setting a local value marks the subtree dirty.
//
//   t.SetParent(&shelf.GetTransform());          // keeps the world position (default)
//   t.SetParent(&shelf.GetTransform(), false);   // keeps the local values instead
//   glm::vec3 p = t.TransformPoint({0, 1, 0});
//
// Traps: reparenting may move the object to another scene (the parent's), and changes which
// objects are active in the hierarchy; SetParent refuses cycles.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

class Transform final : public Component {
public:
    Transform* Parent() const { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return _children.size(); }
    Transform& GetChild(std::size_t index) const { return *_children[index]; }
    const std::vector<Transform*>& Children() const { return _children; }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(glm::vec3 position);
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 scale);
    // Euler angles in degrees, applied Z, then X, then Y.
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    void LookAt(glm::vec3 target, glm::vec3 up = {0, 1, 0});

    const glm::mat4& LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    glm::vec3 TransformPoint(glm::vec3 point) const;
    glm::vec3 InverseTransformPoint(glm::vec3 point) const;
    glm::vec3 TransformDirection(glm::vec3 direction) const { return Rotation() * direction; }
    glm::vec3 InverseTransformDirection(glm::vec3 direction) const {
        return glm::inverse(Rotation()) * direction;
    }

private:
    friend class World;
    friend class GameObject;

    void MarkDirty();
    void Detach();
    void Attach(Transform* parent, std::size_t index);

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable glm::mat4 _localToWorld{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool _dirty = true;
};

}  // namespace engine
