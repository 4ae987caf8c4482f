/*
 * Listens to four events of the consent manager and turns each into one hub event, followed by a
 * forced send. The opening handlers start a named timer, and the closing ones stop it and report
 * its time as step_time. Both handlers of a pair must therefore use the same timer name: a fixed
 * one for the flow, the service's name for a screen.
 */
#include "services/analytics/AutomatedConsentAnalytics.h"

#include "services/analytics/TesselAnalytics.h"
#include "services/consent/ConsentManager.h"
#include "services/core/TimersManager.h"

namespace farmshop {
namespace {

constexpr const char* kFlowTimer = "consent_flow";

}  // namespace

AutomatedConsentAnalytics::AutomatedConsentAnalytics(ConsentManager& consent, TesselAnalytics& hub)
    : _consent(consent), _hub(hub) {
    // Each subscription is identified by object and method, so one added here needs its matching
    // Unsubscribe in the destructor, or the manager could go on calling a destroyed object.
    _consent.FlowStarted.Subscribe(this, &AutomatedConsentAnalytics::OnFlowStarted);
    _consent.FlowEnded.Subscribe(this, &AutomatedConsentAnalytics::OnFlowEnded);
    _consent.ConsentShown.Subscribe(this, &AutomatedConsentAnalytics::OnConsentShown);
    _consent.ConsentHidden.Subscribe(this, &AutomatedConsentAnalytics::OnConsentHidden);
}

AutomatedConsentAnalytics::~AutomatedConsentAnalytics() {
    _consent.FlowStarted.Unsubscribe(this, &AutomatedConsentAnalytics::OnFlowStarted);
    _consent.FlowEnded.Unsubscribe(this, &AutomatedConsentAnalytics::OnFlowEnded);
    _consent.ConsentShown.Unsubscribe(this, &AutomatedConsentAnalytics::OnConsentShown);
    _consent.ConsentHidden.Unsubscribe(this, &AutomatedConsentAnalytics::OnConsentHidden);
}

void AutomatedConsentAnalytics::OnFlowStarted() {
    TimersManager::StartTimer(kFlowTimer);
    _hub.LogEvent("consent_flow_start",
                  {{"st1", std::string("launch")}, {"st2", std::string(kFlowTimer)}});
    _hub.ForceSendBatchedEvents();
}

void AutomatedConsentAnalytics::OnFlowEnded() {
    _hub.LogEvent("consent_flow_end",
                  {{"st1", std::string("launch")},
                   {"st2", std::string(kFlowTimer)},
                   {"step_time", TimersManager::StopAndGetTimerTime(kFlowTimer)}});
    _hub.ForceSendBatchedEvents();
}

void AutomatedConsentAnalytics::OnConsentShown(const std::string& serviceName) {
    // Keyed by service, so the times of two screens stay apart; a service called consent_flow
    // would share the flow's timer.
    TimersManager::StartTimer(serviceName);
    _hub.LogEvent(serviceName + "_displayed",
                  {{"st1", std::string("launch")}, {"st2", serviceName}});
    _hub.ForceSendBatchedEvents();
}

void AutomatedConsentAnalytics::OnConsentHidden(const std::string& serviceName) {
    // For the service cmp this logs cmp_close with the time since OnConsentShown started the timer
    // cmp.
    _hub.LogEvent(serviceName + "_close",
                  {{"st1", std::string("launch")},
                   {"st2", serviceName},
                   {"step_time", TimersManager::StopAndGetTimerTime(serviceName)}});
    _hub.ForceSendBatchedEvents();
}

}  // namespace farmshop
