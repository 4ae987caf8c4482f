#pragma once
// A platform whose status and answers the test decides: it reports its start-up only when told
// to, and keeps each form's response until the test answers it.
#include <utility>

#include "services/consent/ICMPBridge.h"

namespace farmshop {

class FakeCMPBridge : public ICMPBridge {
public:
    explicit FakeCMPBridge(CMPConsentStatus startStatus, bool reportsAtStart = true)
        : status(startStatus), _reportsAtStart(reportsAtStart) {}

    void Initialize(const CMPDebugSettings& debugSettings) override {
        debug = debugSettings;
        if (_reportsAtStart) {
            Initialized.Raise();
        }
    }
    void RequestConsentInfoUpdate(Response response) override { response(true); }
    void ShowConsent(Response response) override { form = std::move(response); }
    void ShowPrivacyOptionsForm(Response response) override { options = std::move(response); }
    CMPConsentStatus GetConsentStatus() const override { return status; }
    bool IsConsentFormAvailable() const override { return status == CMPConsentStatus::Required; }
    void ResetConsent() override {
        status = CMPConsentStatus::Unknown;
        ++resets;
    }

    // Closes the open consent form with the given outcome.
    void AnswerForm(bool success) { std::exchange(form, nullptr)(success); }

    CMPConsentStatus status;
    CMPDebugSettings debug;
    Response form;
    Response options;
    int resets = 0;

private:
    bool _reportsAtStart;
};

}  // namespace farmshop
