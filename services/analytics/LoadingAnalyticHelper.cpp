/*
 * Turns loading progress into numbered hub events, with durations taken from named timers and from
 * the injected clock. StartLoading opens the overall timer, StartStep and EndStep bracket the
 * stages in between, and LoadingEnd closes that timer and stores the result.
 */
#include "services/analytics/LoadingAnalyticHelper.h"

#include "engine/core/Log.h"
#include "services/analytics/TesselAnalytics.h"
#include "services/core/TimersManager.h"

namespace farmshop {
namespace {

constexpr const char* kAppInitialization = "app_initialization";

}  // namespace

// These three keys overwrite whatever the caller passed. With "consent" as the one step, the load
// sends 0 to 2 from StartLoading, 3 and 4 for the step and 5 for the end.
void LoadingAnalyticHelper::Log(const std::string& name, AnalyticsParameters parameters) {
    parameters["st1"] = std::string("launch");
    parameters["st2"] = std::string("loader_step");
    parameters["step"] = static_cast<std::int32_t>(_step++);
    _hub.LogEvent(name, std::move(parameters));
}

void LoadingAnalyticHelper::StartStep(const std::string& stepName) {
    TimersManager::StartTimer(stepName);
    Log("start", {{"step_name", stepName}});
    _hub.ForceSendBatchedEvents();
}

void LoadingAnalyticHelper::EndStep(const std::string& stepName) {
    Log("end",
        {{"step_name", stepName}, {"step_time", TimersManager::StopAndGetTimerTime(stepName)}});
    _hub.ForceSendBatchedEvents();
}

void LoadingAnalyticHelper::StartLoading() {
    _seconds.reset();
    StartStep(GameLoadingStep);
    // This stage is already over, so its start and end go out together, and its duration is the
    // clock's time since the application started.
    Log("start", {{"step_name", std::string(kAppInitialization)}});
    Log("end", {{"step_name", std::string(kAppInitialization)},
                {"step_time", static_cast<float>(_sinceStart())}});
    _hub.ForceSendBatchedEvents();
}

void LoadingAnalyticHelper::LoadingEnd() {
    const float seconds = TimersManager::StopAndGetTimerTime(GameLoadingStep);
    _seconds = seconds;
    engine::Log::Info("Loading took {:.3f} s", seconds);
    Log("end", {{"step_name", std::string(GameLoadingStep)},
                {"step_time", seconds},
                {"realtime_time", static_cast<float>(_sinceStart())}});
    // Bypasses Log, so it carries no step number and leaves the counter alone.
    _hub.LogEvent("launch_opened", {{"st1", std::string("launch")}});
    _hub.ForceSendBatchedEvents();
}

}  // namespace farmshop
