/*
 * Times loading on a named timer, clearing the last result at the start and storing and logging
 * the new one at the end.
 */
#include "app/LoadingTimes.h"

#include "engine/core/Log.h"
#include "services/core/TimersManager.h"

namespace farmshop {
namespace {

constexpr const char* kTimerName = "game_loading";

}  // namespace

void LoadingTimes::StartLoading() {
    _seconds.reset();
    TimersManager::StartTimer(kTimerName);
}

void LoadingTimes::LoadingEnd() {
    _seconds = TimersManager::StopAndGetTimerTime(kTimerName);
    engine::Log::Info("Loading took {:.3f} s", *_seconds);
}

}  // namespace farmshop
