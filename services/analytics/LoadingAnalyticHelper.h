#pragma once
// Reports loading to analytics: the whole load and each step as "start" and "end" events with a
// running step counter, their durations from the named timers, and "launch_opened" at the end.
// It also keeps how long the load took, for the run's report and the log.
//
//   LoadingAnalyticHelper loading(hub, [&world] { return world.GetTime().RealTime(); });
//   loading.StartLoading();       // counter 0, 1, 2: the load starts, the app's start-up ends
//   loading.StartStep("consent"); ... loading.EndStep("consent");
//   loading.LoadingEnd();
//
// The counter runs for the whole process, across every loading operation; each event is sent at
// once (forced), since a player who leaves during loading is what these events are for.
//
// Traps: a step must be started before it is ended (the timer of an unstarted name logs an error
// and reads 0).
#include <functional>
#include <optional>
#include <string>

#include "services/analytics/IAnalytics.h"

namespace farmshop {

class TesselAnalytics;

class LoadingAnalyticHelper {
public:
    using Clock = std::function<double()>;  // real seconds since the application started
    static constexpr const char* GameLoadingStep = "game_loading";

    LoadingAnalyticHelper(TesselAnalytics& hub, Clock sinceStart)
        : _hub(hub), _sinceStart(std::move(sinceStart)) {}

    void StartLoading();
    void LoadingEnd();
    void StartStep(const std::string& stepName);
    void EndStep(const std::string& stepName);

    // Game seconds from the start of loading to its end; empty while loading.
    std::optional<double> Seconds() const { return _seconds; }

private:
    void Log(const std::string& name, AnalyticsParameters parameters);

    TesselAnalytics& _hub;
    Clock _sinceStart;
    int _step = 0;
    std::optional<double> _seconds;
};

}  // namespace farmshop
