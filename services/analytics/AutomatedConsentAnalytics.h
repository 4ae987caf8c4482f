#pragma once
// Reports the consent flow to analytics on its own: the flow's start and end, and each consent
// screen shown and closed, named after its service ("tos_displayed", "cmp_close"), with the time
// each took from the named timers. Made once when the application starts, before any scene.
//
//   AutomatedConsentAnalytics consentAnalytics(consentManager, hub);
//
// Every event is sent at once. A returning player's flow starts and ends in the same frame, so
// its "consent_flow_end" carries a step time of 0.
//
// Traps: both must outlive it.
#include <string>

#include "engine/core/Event.h"

namespace farmshop {

class ConsentManager;
class TesselAnalytics;

class AutomatedConsentAnalytics {
public:
    AutomatedConsentAnalytics(ConsentManager& consent, TesselAnalytics& hub);
    ~AutomatedConsentAnalytics();
    AutomatedConsentAnalytics(const AutomatedConsentAnalytics&) = delete;
    AutomatedConsentAnalytics& operator=(const AutomatedConsentAnalytics&) = delete;

private:
    void OnFlowStarted();
    void OnFlowEnded();
    void OnConsentShown(const std::string& serviceName);
    void OnConsentHidden(const std::string& serviceName);

    ConsentManager& _consent;
    TesselAnalytics& _hub;
};

}  // namespace farmshop
