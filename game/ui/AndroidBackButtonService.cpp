/*
 * Keeps a stack of back actions and a set of named locks, and polls the input each frame to run
 * the top action. Locks only stop actions from running: the stack can still be changed while one
 * is held.
 */
#include "game/ui/AndroidBackButtonService.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace farmshop {

void AndroidBackButtonService::AddAction(Action action) {
    _registeredActions.push_back(std::move(action));
}

void AndroidBackButtonService::PopAction() {
    if (_registeredActions.empty()) {
        engine::Log::Warning("The back button has no action to pop");
        return;
    }
    _registeredActions.pop_back();
}

// A count of zero or less does nothing. Popping 3 from a stack of 1 empties it and logs two
// warnings.
void AndroidBackButtonService::PopActions(int count) {
    for (int i = 0; i < count; ++i) {
        PopAction();
    }
}

void AndroidBackButtonService::SetAction(Action action) {
    _registeredActions.clear();
    if (action) {
        AddAction(std::move(action));
    }
}

void AndroidBackButtonService::AddLock(std::string_view id) {
    // The set keeps one entry per name, so adding a lock twice still takes a single `RemoveLock`
    // to release it.
    _locks.emplace(id);
}

void AndroidBackButtonService::RemoveLock(std::string_view id) {
    if (auto found = _locks.find(id); found != _locks.end()) {
        _locks.erase(found);
    }
}

void AndroidBackButtonService::SetLocked(bool isLocked) {
    if (isLocked) {
        AddLock(LockName);
    } else {
        RemoveLock(LockName);
    }
}

void AndroidBackButtonService::Update() {
    const engine::Input& input = GetWorld().Module<engine::Input>();
    // Escape in a text field leaves the field; it is not the back button.
    const bool pressed = (!input.Typing() && input.GetKeyDown(engine::Key::Escape)) ||
                         input.GetGamepadButtonDown(engine::GamepadButton::East);
    // A press that arrives while locked is dropped, not saved for the unlock.
    if (IsLocked() || _registeredActions.empty() || !pressed) {
        return;
    }
    // A copy: the action may pop itself, or push another, while it runs.
    const Action top = _registeredActions.back();
    top();
}

}  // namespace farmshop
