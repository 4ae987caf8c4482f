/*
 * Ties components to their object and passes changes in activation, enabling and ticking on to the
 * World, which carries them out. Routines are started under the component that asks for them, so a
 * component has to be attached before it can use these calls.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, Scene& scene, std::string name)
    : _world(&world), _scene(&scene), _name(std::move(name)) {
    // The transform goes into the list directly, first of all components, so OnComponentAdded is
    // not called for it.
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    const Transform* parent = _transform->Parent();
    // The call passes only the parent's state, so the object's own flag is stored beforehand; a
    // root counts as having an active parent.
    _world->RefreshActivation(*this, !parent || parent->GetGameObject().ActiveInHierarchy());
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    added._gameObject = this;
    _components.push_back(std::move(component));
    _world->OnComponentAdded(*this, added);
}

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

World& Component::GetWorld() const {
    return _gameObject->GetWorld();
}

void Component::SetEnabled(bool enabled) {
    GetWorld().SetComponentEnabled(*this, enabled);
}

void Component::DropFrameHook(std::uint8_t hook) {
    _frameHooks &= static_cast<std::uint8_t>(~hook);
    GetWorld().RefreshTicking(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_gameObject->ActiveInHierarchy()) {
        Log::Warning("Routine couldn't be started because the object '{}' is inactive",
                     _gameObject->Name());
        return {};
    }
    return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle) {
        GetWorld().Routines().Stop(handle);
        // Clearing the caller's handle makes a second stop do nothing.
        handle = {};
    }
}

void Component::StopAllRoutines() {
    GetWorld().Routines().StopAllOwnedBy(Id());
}

bool Component::IsRunning(RoutineHandle handle) const {
    return GetWorld().Routines().IsRunning(handle);
}

}  // namespace engine
