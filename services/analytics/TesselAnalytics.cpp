/*
 * Routes game events to the registered back ends. An event first takes on the default parameters,
 * then goes straight to a back end that is ready, or into that back end's cache if it is not.
 * Logging to the default back ends or to all of them also moves the time of the last event, which
 * a repeating check compares with the clock to decide on a ping. Consent changes reach back ends
 * through the subscriptions made in the constructor.
 */
#include "services/analytics/TesselAnalytics.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "services/consent/ConsentManager.h"
#include "services/core/IntervalManager.h"

namespace farmshop {

// _lastEventTime is filled by calling _clock, so _clock must stay declared before it in the class.
TesselAnalytics::TesselAnalytics(ConsentManager& consent, engine::PreferenceStore& store,
                                 AnalyticsCache::RoutineRunner runRoutine, Clock clock)
    : _consent(consent),
      _store(store),
      _runRoutine(std::move(runRoutine)),
      _clock(std::move(clock)),
      _lastEventTime(_clock()) {
    _consent.DataConsentChange.Subscribe(this, &TesselAnalytics::OnDataConsentChange);
    _consent.FlowEnded.Subscribe(this, &TesselAnalytics::OnConsentFlowEnded);
}

TesselAnalytics::~TesselAnalytics() {
    _consent.DataConsentChange.Unsubscribe(this, &TesselAnalytics::OnDataConsentChange);
    _consent.FlowEnded.Unsubscribe(this, &TesselAnalytics::OnConsentFlowEnded);
    if (_pingScheduled) {
        IntervalManager::CancelDelayedAction(this, &TesselAnalytics::CheckPing);
    }
}

void TesselAnalytics::RegisterAnalytics(IAnalytics& analytics) {
    const bool known = std::any_of(_allAnalytics.begin(), _allAnalytics.end(),
                                   [&](const Registered& r) { return r.analytics == &analytics; });
    if (known) {
        engine::Log::Error("Analytics already registered {}!", analytics.Name());
        return;
    }
    // Counts the default back ends including the new one, and the cache receives that count less
    // one: the first default gets 0, the second 1.
    const auto defaults =
        std::count_if(_allAnalytics.begin(), _allAnalytics.end(),
                      [](const Registered& r) { return r.analytics->IsDefaultAnalytics(); }) +
        (analytics.IsDefaultAnalytics() ? 1 : 0);
    _allAnalytics.push_back(
        {&analytics, std::make_unique<AnalyticsCache>(analytics, static_cast<int>(defaults) - 1,
                                                      _store, _runRoutine)});
    // Runs after the back end and its cache are in the list, so an event logged from inside
    // Initialize already finds them.
    analytics.Initialize(_consent.DataConsent());
}

// The ping check is scheduled once per hub, and on later starts too, when the stored key ends the
// method before the installation event.
void TesselAnalytics::SendInstallationEvent() {
    if (!_pingScheduled) {
        IntervalManager::RunWithDelay(this, &TesselAnalytics::CheckPing,
                                      static_cast<float>(PingPeriodSeconds), true);
        _pingScheduled = true;
    }
    // Idle time is counted from here, not from the hub's construction.
    _lastEventTime = _clock();
    if (_store.HasKey(InstallationEventKey)) {
        return;
    }
    LogEventAllAnalytics("installation", {{"st1", std::string("launch")}});
    ForceSendBatchedEvents();
    // Marked only after the event has been handed to the back ends or their caches, so an exit
    // before this point leaves it to be sent at the next start.
    _store.SetInt(InstallationEventKey, 1);
    _store.SaveInBackground();
}

void TesselAnalytics::LogEvent(const std::string& name, AnalyticsParameters parameters) {
    PrepareParameters(parameters);
    for (Registered& registered : _allAnalytics) {
        if (registered.analytics->IsDefaultAnalytics()) {
            Deliver(registered, name, parameters);
        }
    }
    _lastEventTime = _clock();
}

// Reaches one registered back end, default or not. Unlike the other two ways of logging, it does
// not count as activity for the ping. A pointer that was never registered is refused just like
// null, since there would be no cache to fall back on.
void TesselAnalytics::LogEvent(IAnalytics* analytics, const std::string& name,
                               AnalyticsParameters parameters) {
    PrepareParameters(parameters);
    const auto found = std::find_if(_allAnalytics.begin(), _allAnalytics.end(),
                                    [&](const Registered& r) { return r.analytics == analytics; });
    if (analytics == nullptr || found == _allAnalytics.end()) {
        engine::Log::Error("Analytics is null. failed to log event {}", name);
        return;
    }
    Deliver(*found, name, parameters);
}

void TesselAnalytics::LogEventAllAnalytics(const std::string& name,
                                           AnalyticsParameters parameters) {
    PrepareParameters(parameters);
    for (Registered& registered : _allAnalytics) {
        Deliver(registered, name, parameters);
    }
    _lastEventTime = _clock();
}

// Back ends that are not ready are passed over; their events stay with their caches.
void TesselAnalytics::ForceSendBatchedEvents() {
    for (const Registered& registered : _allAnalytics) {
        if (registered.analytics->IsReadyToSendEvents()) {
            registered.analytics->ForceSendBatchedEvents();
        }
    }
}

// Puts an underscore before each size such as 2x2 and before each capital, then lowers the case,
// drops spaces and trims leading underscores. "Pack 2x2" becomes "Pack _2x2", "_Pack _2x2",
// "_pack_2x2" and finally "pack_2x2". Capitals in a row are split one by one, so "UserID" gives
// "user_i_d".
std::string TesselAnalytics::ConvertToSnakeCase(std::string_view input) {
    static const std::regex numbers(R"((\d+[xX]\d+))");
    static const std::regex capitals("([A-Z])");
    std::string text = std::regex_replace(std::string(input), numbers, "_$1");
    text = std::regex_replace(text, capitals, "_$1");
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::erase(text, ' ');
    text.erase(0, text.find_first_not_of('_'));
    return text;
}

// Calling an empty std::function would throw, so a hub without defaults returns early. The values
// can be moved because the provider returns a map of its own.
void TesselAnalytics::PrepareParameters(AnalyticsParameters& parameters) const {
    if (!DefaultParameters) {
        return;
    }
    for (auto& [key, value] : DefaultParameters()) {
        parameters[key] = std::move(value);
    }
}

void TesselAnalytics::Deliver(Registered& registered, const std::string& name,
                              AnalyticsParameters& parameters) {
    if (registered.analytics->IsReadyToSendEvents()) {
        registered.analytics->SendEvent(name, parameters);
    } else {
        registered.cache->CacheEvent(name, parameters);
    }
}

// The ping leaves _lastEventTime alone, so while nothing else is logged every check pings.
void TesselAnalytics::CheckPing() {
    // Exactly 60 seconds still counts as active. With checks at 60 and 120 and an event at 10, the
    // first sees 50 idle seconds and returns, the second sees 110 and pings.
    if (_clock() - _lastEventTime <= PingPeriodSeconds) {
        return;
    }
    for (const Registered& registered : _allAnalytics) {
        if (registered.analytics->CanReceivePingEvents()) {
            LogEvent(registered.analytics, "ping", {{"st1", std::string("focus")}});
        }
    }
}

// An unanswered consent is passed on as a refusal here, whereas Initialize receives it as
// unanswered.
void TesselAnalytics::OnDataConsentChange(std::optional<bool> consent) {
    for (const Registered& registered : _allAnalytics) {
        registered.analytics->OnConsentChanged(consent.value_or(false));
    }
}

void TesselAnalytics::OnConsentFlowEnded() {
    for (const Registered& registered : _allAnalytics) {
        registered.analytics->OnConsentFlowEnd();
    }
}

}  // namespace farmshop
