/*
 * Subscribes to each registered service's events, passes them on under the manager's own, and asks
 * the flow's questions one at a time. StartFlow shows the first open question and returns; when
 * that service reports it hidden, OnServiceHidden calls StartFlow again, until nothing is left to
 * show. While the flow is active the change checks stay quiet, so listeners hear of one combined
 * result at its end rather than of each answer.
 */
#include "services/consent/ConsentManager.h"

#include "engine/core/Log.h"

namespace farmshop {

ConsentManager::~ConsentManager() {
    // Set only while a flow's question is open; its extra subscription captures this manager and
    // must not outlive it.
    if (_shown != nullptr) {
        _shown->ConsentHidden.Unsubscribe(_hideSubscription);
    }
    for (Registered& registered : _consentServices) {
        IConsentService& service = *registered.service;
        // In the order RegisterConsentService made them.
        service.Initialized.Unsubscribe(registered.subscriptions[0]);
        service.ConsentShown.Unsubscribe(registered.subscriptions[1]);
        service.ConsentHidden.Unsubscribe(registered.subscriptions[2]);
        // What follows the first three are ConsentChange subscriptions: none, one or two,
        // depending on which consents the service counts for.
        for (std::size_t i = 3; i < registered.subscriptions.size(); ++i) {
            service.ConsentChange.Unsubscribe(registered.subscriptions[i]);
        }
    }
}

void ConsentManager::RegisterConsentService(IConsentService& service) {
    Registered registered{&service, {}};
    registered.subscriptions.push_back(
        service.Initialized.Subscribe([this] { OnServiceInitialized(); }));
    registered.subscriptions.push_back(service.ConsentShown.Subscribe(
        [this](IConsentService& shown) { ConsentShown.Raise(shown.Name()); }));
    registered.subscriptions.push_back(service.ConsentHidden.Subscribe(
        [this](IConsentService& hidden) { ConsentHidden.Raise(hidden.Name()); }));
    // A service that counts for both consents subscribes twice, so one change of its answer runs
    // both checks.
    if (service.IsDataConsentService()) {
        registered.subscriptions.push_back(
            service.ConsentChange.Subscribe([this] { CheckDataConsentChange(); }));
    }
    if (service.IsAdsConsentService()) {
        registered.subscriptions.push_back(
            service.ConsentChange.Subscribe([this] { CheckAdsConsentChange(); }));
    }
    _consentServices.push_back(std::move(registered));
}

bool ConsentManager::IsInitialized() const {
    for (const Registered& registered : _consentServices) {
        if (!registered.service->IsInitialized()) {
            engine::Log::Info("ConsentManager is initialized false");
            return false;
        }
    }
    return true;
}

void ConsentManager::OnServiceInitialized() {
    if (IsInitialized()) {
        Initialize.Raise();
    }
}

void ConsentManager::StartFlow() {
    if (!_isConsentFlowActive) {
        FlowStarted.Raise();
        // The answers are taken before the first question is shown, as the checks at the flow's
        // end compare against them.
        if (!_dataConsentBeforeFlow) {
            _dataConsentBeforeFlow = DataConsent();
        }
        if (!_adsConsentBeforeFlow) {
            _adsConsentBeforeFlow = AdsConsent();
        }
    }
    _isConsentFlowActive = true;
    for (const Registered& registered : _consentServices) {
        IConsentService& service = *registered.service;
        if (service.ShowInConsentFlow() && service.HasConsentToShow()) {
            _shown = &service;
            // Subscribed before ShowConsent, so that a service which hides its question within
            // that call still moves the flow on.
            _hideSubscription = service.ConsentHidden.Subscribe(
                [this](IConsentService& hidden) { OnServiceHidden(hidden); });
            service.ShowConsent();
            return;
        }
    }
    // Cleared before the two checks below, which do nothing while a flow is active.
    _isConsentFlowActive = false;
    FlowEnded.Raise();
    CheckDataConsentChange();
    CheckAdsConsentChange();
}

void ConsentManager::OnServiceHidden(IConsentService& service) {
    service.ConsentHidden.Unsubscribe(_hideSubscription);
    _shown = nullptr;
    // The search begins at the first service again, so a service must stop reporting a question to
    // show before it raises ConsentHidden, or it is asked again.
    StartFlow();
}

// Unlike StartFlow, this ignores ShowInConsentFlow, so it can be true for a question the flow
// would pass over.
bool ConsentManager::HasConsentToShow() const {
    for (const Registered& registered : _consentServices) {
        if (registered.service->HasConsentToShow()) {
            return true;
        }
    }
    return false;
}

// A three-valued AND over the services the answer counts for, in order: an absent or true result
// takes the next service's answer as it is, a false one stays false.
std::optional<bool> ConsentManager::Combine(bool (IConsentService::*counts)() const) const {
    std::optional<bool> result;
    for (const Registered& registered : _consentServices) {
        const IConsentService& service = *registered.service;
        // Answers true, false, true give false, and the third is not asked for; true then absent
        // gives absent.
        if ((service.*counts)() && (!result || *result)) {
            result = service.HasConsent();
        }
    }
    return result;
}

std::optional<bool> ConsentManager::DataConsent() const {
    return Combine(&IConsentService::IsDataConsentService);
}

std::optional<bool> ConsentManager::AdsConsent() const {
    return Combine(&IConsentService::IsAdsConsentService);
}

void ConsentManager::CheckDataConsentChange() {
    // Absent differs from false here, so going from no answer to a refusal counts as a change.
    if (!_isConsentFlowActive && _dataConsentBeforeFlow != DataConsent()) {
        DataConsentChange.Raise(DataConsent());
    }
}

void ConsentManager::CheckAdsConsentChange() {
    if (!_isConsentFlowActive && _adsConsentBeforeFlow != AdsConsent()) {
        AdsConsentChange.Raise(AdsConsent());
    }
}

}  // namespace farmshop
