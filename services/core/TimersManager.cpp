/*
 * Keeps running timers by name and reads off their real and game time when they stop. The static
 * calls look up the current world's manager, and the three stopping calls share Stop, which reads
 * a timer and then removes it. A name can therefore be stopped once per start.
 */
#include "services/core/TimersManager.h"

#include "engine/core/Log.h"

namespace farmshop {

float ExecutionTimer::GetStopWatchTime() const {
    // The cast cuts off the fraction, so 1,234.9 ms reads as 1.234 seconds.
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - _started);
    return static_cast<float>(elapsed.count()) / 1000.0f;
}

TimersManager& TimersManager::Current() {
    return engine::World::Current().Module<TimersManager>();
}

void TimersManager::StartTimer(std::string_view timerName) {
    TimersManager& manager = Current();
    manager._timers.insert_or_assign(std::string(timerName), ExecutionTimer(manager._time));
}

float TimersManager::StopAndGetTimerTime(std::string_view timerName) {
    return Current().Stop(timerName).time;
}

float TimersManager::StopAndGetTimerStoWatch(std::string_view timerName) {
    return Current().Stop(timerName).stopWatchTime;
}

TimersManager::Reading TimersManager::StopTimer(std::string_view timerName) {
    return Current().Stop(timerName);
}

void TimersManager::PrintActiveTimers() {
    engine::Log::Info("PrintActiveTimers Active timers");
    for (const auto& [name, timer] : Current()._timers) {
        engine::Log::Info("Active timer: {} {} {}", name, timer.GetTime(),
                          timer.GetStopWatchTime());
    }
}

TimersManager::Reading TimersManager::Stop(std::string_view timerName) {
    // The map's transparent comparison finds a string_view without building a string.
    const auto found = _timers.find(timerName);
    if (found == _timers.end()) {
        engine::Log::Error(
            "TimersManager: no timer named '{}' is running; call "
            "TimersManager::StartTimer(\"{}\") before stopping it",
            timerName, timerName);
        return {};
    }
    // Filled in the order of Reading's members, real time first, and before the erase, which
    // invalidates the iterator.
    const Reading reading{found->second.GetStopWatchTime(), found->second.GetTime()};
    _timers.erase(found);
    return reading;
}

}  // namespace farmshop
