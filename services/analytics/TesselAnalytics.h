#pragma once
// The analytics hub: the one place the game and the framework log events through. Back ends
// register with it; it merges the default parameters into every event, hands the event to each
// back end that should get it, or to that back end's stored cache while it is not ready, sends
// the one-time installation event, pings while nothing else is logged, and forwards the consent
// manager's changes to every back end.
//
//   TesselAnalytics hub(consent, store, routines, [&world] { return world.GetTime().RealTime(); });
//   hub.RegisterAnalytics(orb);
//   hub.DefaultParameters = [] { return AnalyticsParameters{{"user_id", id}}; };
//   hub.SendInstallationEvent();                    // once per start; starts the ping cycle
//   hub.LogEvent("level_up", {{"level", 3}});
//
// One per run, made by the composition root; back ends must outlive it. The clock is the one the
// interval scheduler runs on (seconds), so the ping follows the same time as its checks.
//
// Traps: the map an event is logged with is changed in place (the defaults go over the caller's
// keys) and is the same object every back end and cache of that event sees.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/analytics/AnalyticsCache.h"
#include "services/analytics/IAnalytics.h"

namespace engine {
class PreferenceStore;
}

namespace farmshop {

class ConsentManager;

class TesselAnalytics {
public:
    using Clock = std::function<double()>;
    static constexpr std::string_view InstallationEventKey = "IsInstallationEventSend";
    static constexpr double PingPeriodSeconds = 60.0;

    TesselAnalytics(ConsentManager& consent, engine::PreferenceStore& store,
                    AnalyticsCache::RoutineRunner runRoutine, Clock clock);
    ~TesselAnalytics();
    TesselAnalytics(const TesselAnalytics&) = delete;
    TesselAnalytics& operator=(const TesselAnalytics&) = delete;

    void RegisterAnalytics(IAnalytics& analytics);
    void SendInstallationEvent();
    void LogEvent(const std::string& name, AnalyticsParameters parameters = {});
    void LogEvent(IAnalytics* analytics, const std::string& name,
                  AnalyticsParameters parameters = {});
    void LogEventAllAnalytics(const std::string& name, AnalyticsParameters parameters = {});
    void ForceSendBatchedEvents();

    static std::string ConvertToSnakeCase(std::string_view input);

    // Set by the game once its back ends are registered; none gives no defaults.
    std::function<AnalyticsParameters()> DefaultParameters;

private:
    struct Registered {
        IAnalytics* analytics;
        std::unique_ptr<AnalyticsCache> cache;
    };

    void PrepareParameters(AnalyticsParameters& parameters) const;
    void Deliver(Registered& registered, const std::string& name, AnalyticsParameters& parameters);
    void CheckPing();
    void OnDataConsentChange(std::optional<bool> consent);
    void OnConsentFlowEnded();

    ConsentManager& _consent;
    engine::PreferenceStore& _store;
    AnalyticsCache::RoutineRunner _runRoutine;
    Clock _clock;
    std::vector<Registered> _allAnalytics;  // in registration order
    double _lastEventTime = 0.0;
    bool _pingScheduled = false;
};

}  // namespace farmshop
