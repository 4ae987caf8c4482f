#pragma once
// The scheduling facilities services reach through statics: IntervalManager (every-frame and
// every-second callbacks, delayed actions), MainThreadSynchronizer (hand-over from other
// threads), RoutineManager (routines without an object of their own) and TimersManager (named
// stopwatches).
//
//   InstallScheduling(world);   // once, before the first scene loads
//
// Their state lives in the world, as modules, so nothing carries over from one run (or one
// test's world) to the next; the statics act on World::Current(). Installing records the calling
// thread as the main thread and creates the interval manager's object, kept across scene loads.
// Installing twice is harmless.
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace farmshop {

void InstallScheduling(engine::World& world);

// The current world's facility, or null with an error when the world was never installed.
template <class Facility>
Facility* FindInstalled(std::string_view facility) {
    Facility* found =
        engine::World::HasCurrent() ? engine::World::Current().FindModule<Facility>() : nullptr;
    if (found == nullptr) {
        engine::Log::Error(
            "{} used without scheduling installed: call InstallScheduling(world) before the "
            "first scene loads",
            facility);
    }
    return found;
}

}  // namespace farmshop
