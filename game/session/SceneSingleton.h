#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace farmshop {

// Base of a scene component that exists once. Instance finds the object on first use; a second
// instance destroys itself (its whole object unless DestroyObjectIfDuplicate says otherwise).
template <class T>
class SceneSingleton : public engine::Component {
public:
    static T& Instance() { return *TryInstance(); }
    static bool IsAvailable() { return static_cast<bool>(_instance); }
    // The registered instance, or null; unlike TryInstance it never searches the scenes.
    static T* Registered() { return _instance.Get(); }
    // Instance, or null when no object of type T is in the loaded scenes.
    static T* TryInstance() {
        if (!IsAvailable() && engine::World::HasCurrent()) {
            if (T* found = engine::World::Current().FindFirstObjectByType<T>()) {
                found->InitializeSingleton();
            }
        }
        return _instance.Get();
    }

protected:
    virtual bool DestroyObjectIfDuplicate() const { return true; }
    virtual bool KeepAcrossSceneLoads() const { return false; }

    void Awake() override { InitializeSingleton(); }

    virtual void InitializeSingleton() {
        T* self = static_cast<T*>(this);
        if (_instance && _instance.Get() != self) {
            if (DestroyObjectIfDuplicate()) {
                GetWorld().Destroy(GetGameObject());
            } else {
                GetWorld().Destroy(*this);
            }
            return;
        }
        _instance = self;
        if (KeepAcrossSceneLoads()) {
            GetTransform().SetParent(nullptr);
            GetWorld().DontDestroyOnLoad(GetGameObject());
        }
    }

    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) {
            _instance.Reset();
        }
    }

private:
    // A weak handle: a destroyed instance reads as unregistered, never as freed memory.
    static inline engine::Ref<T> _instance;
};

}  // namespace farmshop
