#pragma once
// Routines for services that have no scene object of their own, run by an object the manager
// creates on first use (named ObjectName, kept across scene loads).
//
//   RoutineHandle loading = RoutineManager::StartRoutine(RunSteps());
//   RoutineManager::StopRoutine(loading);
//
// The routines run with the world's, in the routine phase of each frame (see Routine.h). From
// the world's quit notification on, nothing starts or stops and no object is created again.
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace farmshop {

class RoutineManager final : public engine::WorldModule {
public:
    static constexpr std::string_view ObjectName = "Velkor.Tessel.Utils.Platforms.RoutineManager";

    explicit RoutineManager(engine::World& world);
    ~RoutineManager() override;
    RoutineManager(const RoutineManager&) = delete;
    RoutineManager& operator=(const RoutineManager&) = delete;

    // An empty handle when the routine ended at once, or once quitting began.
    static engine::RoutineHandle StartRoutine(engine::Routine routine);
    // Clears the handle.
    static void StopRoutine(engine::RoutineHandle& handle);
    static void StopAllRoutines();

private:
    // The current world's manager; null before installing and once quitting began.
    static RoutineManager* Usable();
    engine::Component& Host();

    engine::World& _world;
    engine::SubscriptionId _quitSubscription = 0;
    engine::Ref<engine::Component> _host;
    bool _isQuitting = false;
};

}  // namespace farmshop
