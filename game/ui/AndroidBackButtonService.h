#pragma once
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace farmshop {

// The device's back key (Escape on a desktop, the phone's back button through SDL's AC_BACK, a
// gamepad's East button) runs the most recently pushed back action, once per press, unless some
// owner holds a lock. The service never pops an action by itself: an action that should run only
// once (a popup closing) pops itself.
//
//   backButton.AddAction([this] { TryClose(); });
//   backButton.AddLock("Tutorial");      // inert until RemoveLock("Tutorial")
//
// Traps: locks are names, and SetLocked always uses the one name "AndroidBackButtonService", so
// one SetLocked(false) releases every SetLocked(true) but none of the other names. Popping an
// empty stack is reported and does nothing.
class AndroidBackButtonService : public engine::Component {
public:
    using Action = std::function<void()>;
    static constexpr std::string_view LockName = "AndroidBackButtonService";

    void AddAction(Action action);
    void PopAction();
    void PopActions(int count);
    // Empties the stack, then pushes the action unless it is empty.
    void SetAction(Action action);
    void AddLock(std::string_view id);
    void RemoveLock(std::string_view id);
    void SetLocked(bool isLocked);

    bool IsLocked() const { return !_locks.empty(); }
    std::size_t ActionCount() const { return _registeredActions.size(); }

protected:
    void Update() override;

private:
    std::vector<Action> _registeredActions;  // the last is the top
    std::set<std::string, std::less<>> _locks;
};

}  // namespace farmshop
