#pragma once
// GameObject: a named node of a scene with a Transform and a list of components.
//
//   GameObject& shelf = world.CreateGameObject("Shelf");
//   auto& stack = shelf.AddComponent<ItemStack>(capacity);
//   shelf.SetActive(false);            // runs OnDisable down the hierarchy, stops routines
//   world.Destroy(shelf);              // at the end of the frame, with all its children
//
// Component lookups walk in scene order: GetComponentsInChildren visits this object, then its
// children depth-first in sibling order. The `includeInactive` variants also visit inactive
// objects and disabled components. Objects are owned by the world; hold a Ref<GameObject>, not
// a pointer, across frames.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
public:
    GameObject(World& world, Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() const { return *_transform; }
    Scene& GetScene() const { return *_scene; }
    World& GetWorld() const { return *_world; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        AttachComponent(std::move(component));
        return added;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }

    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                out.push_back(match);
            }
        }
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDepthFirst(includeInactive, [&](const GameObject& object) {
            found = object.GetComponentFiltered<T>(includeInactive);
            return found == nullptr;
        });
        return found;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitDepthFirst(includeInactive, [&](const GameObject& object) {
            for (const auto& component : object._components) {
                auto* match = dynamic_cast<T*>(component.get());
                if (match && (includeInactive || IsEnabledComponent(*component))) {
                    found.push_back(match);
                }
            }
            return true;
        });
        return found;
    }

    // This object first, then its ancestors, nearest first.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = _transform; t; t = t->Parent()) {
            const GameObject& object = t->GetGameObject();
            if (!includeInactive && !object.ActiveInHierarchy()) {
                continue;
            }
            if (T* match = object.GetComponentFiltered<T>(includeInactive)) {
                return match;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Visits this object and its descendants depth-first in sibling order until `visit` returns
    // false; skips inactive subtrees unless includeInactive.
    template <class Visit>
    bool VisitDepthFirst(bool includeInactive, Visit&& visit) const {
        if (!includeInactive && !_activeInHierarchy) {
            return true;
        }
        if (!visit(*this)) {
            return false;
        }
        for (const Transform* child : _transform->Children()) {
            if (!child->GetGameObject().VisitDepthFirst(includeInactive, visit)) {
                return false;
            }
        }
        return true;
    }

private:
    friend class World;
    friend class Transform;

    template <class T>
    T* GetComponentFiltered(bool includeInactive) const {
        for (const auto& component : _components) {
            auto* match = dynamic_cast<T*>(component.get());
            if (match && (includeInactive || IsEnabledComponent(*component))) {
                return match;
            }
        }
        return nullptr;
    }
    static bool IsEnabledComponent(const Component& component) { return component.Enabled(); }

    void AttachComponent(std::unique_ptr<Component> component);

    World* _world;
    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::size_t _worldIndex = 0;  // slot in the world's object list
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

}  // namespace engine
