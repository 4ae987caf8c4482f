#pragma once
// Components: behaviour attached to a GameObject, driven by the world's frame loop.
//
// Lifecycle hooks, in the order the world calls them:
//   Awake      once, when the component exists on an active object (for objects built by a scene
//              or a prefab: after the whole batch was built, so every sibling already exists).
//              On an inactive object it waits until the object first becomes active.
//   OnEnable   whenever the component becomes active and enabled (after Awake the first time).
//   Start      once, before the component's first Update, when it is active and enabled.
//   Update, LateUpdate   every frame while active and enabled (unless SkipFrameUpdates). A
//              component that does not override one of them is passed by from its first frame on.
//   OnDisable  whenever it stops being active and enabled (also before OnDestroy).
//   OnDestroy  once, when the component or its object is destroyed (only if it was awakened).
// Plus the application notifications and the physics trigger callbacks.
//
// Traps: Destroy is deferred to the end of the frame; disabling a component keeps its routines
// running, deactivating its object stops them. Hooks must not be called directly; an override of
// Update or LateUpdate must not call Component's own, which tells the world to stop calling it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, awakened and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return _activeAndEnabled; }

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;

    template <class T>
    T* GetComponent() const;

protected:
    // For a component with no Update or LateUpdate, called from its constructor: the frame loop
    // then passes it by, which counts in a scene of thousands of drawn parts. Its other hooks run.
    void SkipFrameUpdates() { _frameHooks = 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Reached only when the component's own type has no such hook: the world then skips it, so a
    // frame pays only for the components that do something in it.
    virtual void Update() { DropFrameHook(UpdateHook); }
    virtual void LateUpdate() { DropFrameHook(LateUpdateHook); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

public:
    // Called by the physics module with the collider on the other side of the contact.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

private:
    friend class World;
    friend class GameObject;

    // Bits of _frameHooks: the frame hooks the world still calls.
    static constexpr std::uint8_t UpdateHook = 1;
    static constexpr std::uint8_t LateUpdateHook = 2;
    void DropFrameHook(std::uint8_t hook);

    GameObject* _gameObject = nullptr;
    std::size_t _worldIndex = 0;  // slot in the world's component list
    // Slot in the world's list of components waiting for Start, so a destroy clears it directly.
    static constexpr std::size_t NotPendingStart = SIZE_MAX;
    std::size_t _pendingStartIndex = NotPendingStart;
    bool _enabled = true;
    bool _awakened = false;
    bool _started = false;
    bool _activeAndEnabled = false;
    std::uint8_t _frameHooks = UpdateHook | LateUpdateHook;
};

}  // namespace engine
