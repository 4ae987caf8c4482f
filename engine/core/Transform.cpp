/*
 * Maintains a tree of nodes whose local position, rotation and scale are the stored truth, while
 * the world matrix and world rotation are caches. Setters change local values and mark the subtree
 * dirty; world-space setters first convert into the parent's space. Reads go through
 * LocalToWorldMatrix, which rebuilds a dirty node after its ancestors. Detach and Attach are used
 * as a pair to move a node between a parent's child list and its scene's root list.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// A zero parent scale axis cannot be undone; that axis keeps the world scale as its local one.
glm::vec3 DivideScale(glm::vec3 world, glm::vec3 parent) {
    glm::vec3 local = world;
    for (int axis = 0; axis < 3; ++axis) {
        if (parent[axis] != 0.0f) {
            // A world scale of 6 under a parent scale of 2 becomes a local 3.
            local[axis] = world[axis] / parent[axis];
        }
    }
    return local;
}

}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return;
    }
    // A cycle would make every walk up the parents endless, Root and IsChildOf included, so the
    // request is refused before anything changes.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("Can't parent '{}' under its own descendant '{}'", GetGameObject().Name(),
                   parent->GetGameObject().Name());
        return;
    }
    // The world pose is read while the old parent is still attached, since it is derived from that
    // parent.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();

    Detach();
    Attach(parent, parent ? parent->_children.size() : SIZE_MAX);

    if (worldPositionStays) {
        SetPositionAndRotation(position, rotation);
        SetLocalScale(_parent ? DivideScale(scale, _parent->LossyScale()) : scale);
    } else {
        // The local values stay, but the cached world values still belong to the old parent.
        MarkDirty();
    }
    // A node without a parent counts as having an active one, so only its own state can keep it
    // inactive.
    GameObject& object = GetGameObject();
    object.GetWorld().RefreshActivation(object,
                                        !_parent || _parent->GetGameObject().ActiveInHierarchy());
}

// Leaves the node in neither a child list nor a root list, so an Attach has to follow.
void Transform::Detach() {
    GameObject& object = GetGameObject();
    if (_parent) {
        std::erase(_parent->_children, this);
        _parent = nullptr;
    } else {
        std::erase(object._scene->_roots, &object);
    }
}

void Transform::Attach(Transform* parent, std::size_t index) {
    GameObject& object = GetGameObject();
    _parent = parent;
    if (parent) {
        auto& siblings = parent->_children;
        // The index is clamped to the end of the list, which is how SIZE_MAX comes to mean last.
        siblings.insert(
            siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
        Scene* scene = parent->GetGameObject()._scene;
        // The subtree may come from another scene. Detach finds a root's list through _scene, so
        // the nodes must name the scene they now belong to.
        object.VisitDepthFirst(true, [scene](const GameObject& node) {
            const_cast<GameObject&>(node)._scene = scene;
            return true;
        });
    } else {
        // Without a parent the scene stays as it was, so the node joins the roots of the scene it
        // is already in.
        auto& roots = object._scene->_roots;
        roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(std::min(index, roots.size())),
                     &object);
    }
}

std::size_t Transform::SiblingIndex() const {
    const GameObject& object = GetGameObject();
    if (_parent) {
        auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
        return static_cast<std::size_t>(it - _parent->_children.begin());
    }
    const auto& roots = object._scene->_roots;
    return static_cast<std::size_t>(std::find(roots.begin(), roots.end(), &object) - roots.begin());
}

// The index counts positions after the node has been taken out: moving A to 2 in A, B, C leaves B,
// C and inserts at the end, giving B, C, A. World values do not depend on sibling order, so
// nothing is marked dirty.
void Transform::SetSiblingIndex(std::size_t index) {
    Transform* parent = _parent;
    Detach();
    Attach(parent, index);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(SIZE_MAX);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at the node itself, so a transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) {
        t = t->_parent;
    }
    return *t;
}

void Transform::MarkDirty() {
    if (_dirty) {
        return;  // an already dirty node has dirty descendants too
    }
    _dirty = true;
    for (Transform* child : _children) {
        child->MarkDirty();
    }
}

void Transform::SetLocalPosition(glm::vec3 position) {
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(glm::quat rotation) {
    // Only a unit quaternion converts to a pure rotation matrix, so the length is removed on
    // entry.
    _localRotation = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(glm::vec3 scale) {
    _localScale = scale;
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return QuatToEuler(_localRotation);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (_dirty) {
        // Applied right to left: scale, then rotate, then translate. With scale 2, no rotation and
        // x position 5, a local x of 1 lands on 7.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) *
                          glm::mat4_cast(_localRotation) * glm::scale(glm::mat4(1.0f), _localScale);
        if (_parent) {
            // Asking the parent first cleans all ancestors, so a clean node never sits below a
            // dirty one; the early return in MarkDirty depends on this.
            _localToWorld = _parent->LocalToWorldMatrix() * local;
            // Rotation is cached separately because the matrix also contains scale and cannot be
            // read back directly as a rotation.
            _worldRotation = _parent->Rotation() * _localRotation;
        } else {
            _localToWorld = local;
            _worldRotation = _localRotation;
        }
        _dirty = false;
    }
    return _localToWorld;
}

glm::vec3 Transform::Position() const {
    // The fourth column of the matrix holds the translation.
    return glm::vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(glm::vec3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
    // Called for its side effect of refreshing _worldRotation when the node is dirty.
    LocalToWorldMatrix();
    return _worldRotation;
}

void Transform::SetRotation(glm::quat rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left: under a
    // parent turned 90 degrees about Y, a wanted 120 about Y is stored as 30.
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const {
    return QuatToEuler(Rotation());
}
void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(EulerToQuat(degrees));
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::LossyScale() const {
    // Multiplies local scales axis by axis up the chain and ignores rotation, so below a rotated
    // parent with uneven scale the result is only approximate.
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

void Transform::LookAt(glm::vec3 target, glm::vec3 up) {
    SetRotation(LookRotation(target - Position(), up));
}

glm::vec3 Transform::TransformPoint(glm::vec3 point) const {
    // The 1 in w makes the translation apply, so this suits points rather than directions.
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 point) const {
    return glm::vec3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(point, 1.0f));
}

}  // namespace engine
