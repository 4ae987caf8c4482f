#pragma once
// The one component of a type that lives on an object of its own, kept across scene loads and
// made with that object on first use: the home of a process-wide watcher or callback receiver.
//
//   PauseWatcher& watcher = engine::KeptComponent<PauseWatcher>(world, "PauseWatcher");
//
// Trap: the object is found by name, so the name must be the type's alone.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

template <class T>
T& KeptComponent(World& world, std::string_view objectName) {
    if (GameObject* object = world.Find(objectName)) {
        if (T* found = object->GetComponent<T>()) {
            return *found;
        }
    }
    GameObject& object = world.CreateGameObject(std::string(objectName));
    world.DontDestroyOnLoad(object);
    return object.AddComponent<T>();
}

}  // namespace engine
