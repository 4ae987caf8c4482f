/*
 * Requests the scheduling modules from the given world, which is where FindInstalled later looks
 * them up by type.
 */
#include "services/core/Scheduling.h"

#include "services/core/IntervalManager.h"
#include "services/core/MainThreadSynchronizer.h"
#include "services/core/RoutineManager.h"

namespace farmshop {

void InstallScheduling(engine::World& world) {
    world.Module<IntervalManager>();
    world.Module<MainThreadSynchronizer>();
    world.Module<RoutineManager>();
}

}  // namespace farmshop
