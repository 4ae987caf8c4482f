/*
 * The static calls look up the current world's manager through Usable and work on the one
 * component that owns the routines. Only StartRoutine goes through Host, which may create that
 * component; the stop calls use the stored reference alone. Once the quit event sets _isQuitting,
 * Usable returns null and all three do nothing.
 */
#include "services/core/RoutineManager.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "services/core/Scheduling.h"

namespace farmshop {
namespace {

// Owns the routines; the scheduler stops them all when it is destroyed.
class RoutineHost : public engine::Component {
public:
    RoutineHost() { SkipFrameUpdates(); }
};

}  // namespace

// The callback captures this, so the destructor has to unsubscribe it before the manager goes
// away.
RoutineManager::RoutineManager(engine::World& world) : _world(world) {
    _quitSubscription = world.ApplicationQuitEvent.Subscribe([this] { _isQuitting = true; });
}

RoutineManager::~RoutineManager() {
    _world.ApplicationQuitEvent.Unsubscribe(_quitSubscription);
}

RoutineManager* RoutineManager::Usable() {
    auto* manager = FindInstalled<RoutineManager>("RoutineManager");
    return manager != nullptr && !manager->_isQuitting ? manager : nullptr;
}

// Creates the object again if the reference no longer finds its component.
engine::Component& RoutineManager::Host() {
    if (engine::Component* host = _host.Get()) {
        return *host;
    }
    engine::GameObject& object = _world.CreateGameObject(std::string(ObjectName));
    _host = object.AddComponent<RoutineHost>();
    _world.DontDestroyOnLoad(object);
    return *_host;
}

engine::RoutineHandle RoutineManager::StartRoutine(engine::Routine routine) {
    RoutineManager* manager = Usable();
    return manager != nullptr ? manager->Host().StartRoutine(std::move(routine))
                              : engine::RoutineHandle{};
}

void RoutineManager::StopRoutine(engine::RoutineHandle& handle) {
    RoutineManager* manager = Usable();
    // Asks _host directly, because stopping should not create an object that has nothing to stop.
    if (engine::Component* host = manager != nullptr ? manager->_host.Get() : nullptr) {
        host->StopRoutine(handle);
    }
}

void RoutineManager::StopAllRoutines() {
    RoutineManager* manager = Usable();
    if (engine::Component* host = manager != nullptr ? manager->_host.Get() : nullptr) {
        host->StopAllRoutines();
    }
}

}  // namespace farmshop
