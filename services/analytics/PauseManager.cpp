/*
 * Folds pause and focus notifications into one stored focus state, which decides whether
 * subscribers hear anything.
 */
#include "services/analytics/PauseManager.h"

#include "engine/core/KeptComponent.h"

namespace farmshop {

PauseManager* PauseManager::Instance(engine::World& world) {
    // A quitting world is only searched, never given a new object, so callers must be ready for
    // null.
    if (world.IsQuitting()) {
        engine::GameObject* object = world.Find(ObjectName);
        return object != nullptr ? object->GetComponent<PauseManager>() : nullptr;
    }
    return &engine::KeptComponent<PauseManager>(world, ObjectName);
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
    // Stored before the event goes out, so a handler that causes another report is compared with
    // the new state.
    _currentFocus = focused;
    OnApplicationFocusChange.Raise(focused);
}

}  // namespace farmshop
