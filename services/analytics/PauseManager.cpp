#include "services/analytics/PauseManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace farmshop {

PauseManager* PauseManager::Instance(engine::World& world) {
    if (engine::GameObject* object = world.Find(ObjectName)) {
        if (auto* found = object->GetComponent<PauseManager>()) {
            return found;
        }
    }
    if (world.IsQuitting()) {
        return nullptr;
    }
    engine::GameObject& object = world.CreateGameObject(std::string(ObjectName));
    world.DontDestroyOnLoad(object);
    return &object.AddComponent<PauseManager>();
}

void PauseManager::OnApplicationPause(bool paused) {
    OnAppPause.Raise(paused);
    ChangeFocus(!paused);
}

void PauseManager::OnApplicationFocus(bool focused) {
    ChangeFocus(focused);
}

void PauseManager::ChangeFocus(bool focused) {
    if (focused == _currentFocus) {
        return;
    }
    _currentFocus = focused;
    OnApplicationFocusChange.Raise(focused);
}

}  // namespace farmshop
