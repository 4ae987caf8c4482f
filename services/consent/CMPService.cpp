/*
 * Runs the consent platform through its bridge and reports the outcome as events. Construction
 * starts the bridge and a time-out, and whichever comes first marks the service initialised. From
 * then on the platform's status and the error flag decide whether there is a form to show, while
 * the stored key alone answers HasConsent.
 */
#include "services/consent/CMPService.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "services/core/IntervalManager.h"

namespace farmshop {

// Checked before anything is built from the settings, since the constructor's initialiser list
// already dereferences the bridge.
CMPService::Settings CMPService::Checked(Settings settings) {
    if (!settings.bridge) {
        throw std::invalid_argument("The consent platform service needs a platform bridge");
    }
    return settings;
}

CMPService::CMPService(Settings settings)
    : _settings(Checked(std::move(settings))),
      _consoleCommands(*_settings.bridge, _settings.store) {
    // Subscribed before the bridge starts, so a report made from inside Initialize is heard; the
    // time-out scheduled afterwards then finds the service initialised and does nothing.
    _settings.bridge->Initialized.Subscribe(this, &CMPService::OnBridgeInitialized);
    _settings.bridge->Initialize(DebugSettings());
    IntervalManager::RunWithDelay(this, &CMPService::OnTimeout,
                                  static_cast<float>(_settings.config.cmpTimeoutSeconds));
}

CMPService::~CMPService() {
    IntervalManager::CancelDelayedAction(this, &CMPService::OnTimeout);
}

CMPDebugSettings CMPService::DebugSettings() const {
    CMPDebugSettings debug{.testDeviceId = _settings.testDeviceId};
    if (_settings.store.HasKey(CMPTestModeKey)) {
        debug.geography = _settings.store.GetInt(CMPTestModeKey) == 1 ? CMPDebugGeography::EEA
                                                                      : CMPDebugGeography::NotEEA;
    }
    return debug;
}

// Never returns false: a stored key means consent whatever its value, and no key means unanswered.
std::optional<bool> CMPService::HasConsent() const {
    return _settings.store.HasKey(CMPLastStatusKey) ? std::optional(true) : std::nullopt;
}

bool CMPService::HasConsentToShow() const {
    return _settings.bridge->GetConsentStatus() == CMPConsentStatus::Required && !_isError;
}

void CMPService::OnBridgeInitialized() {
    if (_isInitialized) {
        return;
    }
    _isInitialized = true;
    const bool notRequired = _settings.bridge->GetConsentStatus() == CMPConsentStatus::NotRequired;
    if (notRequired) {
        // Stored before either event, so handlers of Initialized already find HasConsent true.
        StoreConsent();
    }
    Initialized.Raise();
    if (notRequired) {
        ConsentChange.Raise();
    }
}

void CMPService::OnTimeout() {
    if (_isInitialized) {
        return;
    }
    engine::Log::Error("CMP initialization timeout");
    _isInitialized = true;
    // Set before Initialized is raised, so handlers that ask HasConsentToShow are told there is
    // nothing to show.
    _isError = true;
    Initialized.Raise();
}

void CMPService::ShowConsent() {
    // Raised before the bridge is called, so it precedes ConsentHidden even if the bridge answers
    // at once.
    ConsentShown.Raise(*this);
    _settings.bridge->ShowConsent([this](bool success) { OnConsentFormClosed(success); });
}

// The answer or the error is recorded before ConsentHidden, so its handlers see the final state.
void CMPService::OnConsentFormClosed(bool success) {
    if (success) {
        StoreConsent();
        ConsentChange.Raise();
    } else {
        _isError = true;
    }
    ConsentHidden.Raise(*this);
}

void CMPService::ShowConsentOptionsForm() {
    ConsentOptionsFormShown.Raise();
    _settings.bridge->ShowPrivacyOptionsForm([this](bool) { ConsentOptionsFormHidden.Raise(); });
}

void CMPService::ResetConsent() {
    _settings.bridge->ResetConsent();
}

bool CMPService::IsConsentFormAvailable() const {
    return _settings.bridge->IsConsentFormAvailable();
}

void CMPService::StoreConsent() {
    _settings.store.SetInt(CMPLastStatusKey, 1);
    _settings.store.Save();
}

}  // namespace farmshop
