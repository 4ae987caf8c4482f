#pragma once
// Coordinates the consent services: knows when all are ready, runs the consent flow (each
// service with a question shows it, one after the other, in registration order), and combines
// their answers into one data-processing and one advertising consent.
//
//   consent.RegisterConsentService(tos);       // the order of registration is the flow's order
//   consent.FlowEnded.Subscribe(...);
//   consent.StartFlow();                       // with nothing to show: FlowEnded at once
//
// With no services the manager counts as initialised and a flow ends inside StartFlow. One per
// run, made by the composition root; services must outlive it.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "services/consent/IConsentService.h"

namespace farmshop {

class ConsentManager {
public:
    ConsentManager() = default;
    ~ConsentManager();
    ConsentManager(const ConsentManager&) = delete;
    ConsentManager& operator=(const ConsentManager&) = delete;

    void RegisterConsentService(IConsentService& service);
    bool IsInitialized() const;
    void StartFlow();
    bool HasConsentToShow() const;
    std::optional<bool> DataConsent() const;
    std::optional<bool> AdsConsent() const;

    engine::Event<> Initialize;
    engine::Event<> FlowStarted;
    engine::Event<> FlowEnded;
    engine::Event<const std::string&> ConsentShown;
    engine::Event<const std::string&> ConsentHidden;
    engine::Event<std::optional<bool>> DataConsentChange;
    engine::Event<std::optional<bool>> AdsConsentChange;

private:
    struct Registered {
        IConsentService* service;
        std::vector<engine::SubscriptionId> subscriptions;
    };

    void OnServiceInitialized();
    void OnServiceHidden(IConsentService& service);
    void CheckDataConsentChange();
    void CheckAdsConsentChange();
    std::optional<bool> Combine(bool (IConsentService::*counts)() const) const;

    std::vector<Registered> _consentServices;
    IConsentService* _shown = nullptr;
    engine::SubscriptionId _hideSubscription = 0;
    bool _isConsentFlowActive = false;
    std::optional<bool> _dataConsentBeforeFlow;
    std::optional<bool> _adsConsentBeforeFlow;
};

}  // namespace farmshop
