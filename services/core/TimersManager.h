#pragma once
// Named stopwatches for timing steps (how long a loading step or a dialogue took).
//
//   TimersManager::StartTimer("loading");
//   ...
//   float seconds = TimersManager::StopAndGetTimerTime("loading");
//
// Each timer measures two things from its start: game time (Time::GameTime, scaled, so a
// paused game does not count) and real time on a stopwatch, in whole milliseconds. Starting a
// running name starts it again. Stopping a name that is not running logs an error and reads 0;
// start each timer before stopping it. The timers belong to the current world.
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/World.h"

namespace farmshop {

class ExecutionTimer {
public:
    explicit ExecutionTimer(const engine::Time& time)
        : _time(&time), _started(std::chrono::steady_clock::now()), _startTime(time.GameTime()) {}

    // Real seconds since the start, in steps of a millisecond.
    float GetStopWatchTime() const;
    // Game seconds since the start.
    float GetTime() const { return static_cast<float>(_time->GameTime() - _startTime); }

private:
    const engine::Time* _time;  // a pointer, so a restart can assign over a running timer
    std::chrono::steady_clock::time_point _started;
    double _startTime;
};

class TimersManager final : public engine::WorldModule {
public:
    struct Reading {
        float stopWatchTime = 0.0f;  // real seconds
        float time = 0.0f;           // game seconds
    };

    explicit TimersManager(engine::World& world) : _time(world.GetTime()) {}

    static void StartTimer(std::string_view timerName);
    // Game seconds; the timer stops.
    static float StopAndGetTimerTime(std::string_view timerName);
    // Real seconds; the timer stops.
    static float StopAndGetTimerStoWatch(std::string_view timerName);
    static Reading StopTimer(std::string_view timerName);
    // Logs every running timer: its name, game seconds and real seconds.
    static void PrintActiveTimers();

private:
    static TimersManager& Current();
    Reading Stop(std::string_view timerName);

    const engine::Time& _time;
    std::map<std::string, ExecutionTimer, std::less<>> _timers;
};

}  // namespace farmshop
