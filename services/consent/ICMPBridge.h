#pragma once
// The consent-management platform as the consent platform service sees it: a start-up that
// reports once, the platform's status, and its two forms. The platform may run outside the game
// (the device's Java layer); every response arrives on the main thread.
//
//   bridge.Initialized.Subscribe([&] { if (bridge.GetConsentStatus() == Required) ... });
//   bridge.Initialize({.geography = CMPDebugGeography::Disabled});
//   bridge.ShowConsent([](bool success) { ... });   // when the form closes
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace farmshop {

// The platform's status, as the platform numbers it.
enum class CMPConsentStatus : int { Unknown = 0, Obtained = 1, Required = 2, NotRequired = 3 };

// The platform's status for a stored or reported number; one it does not know is Unknown, with
// a warning naming where it came from.
CMPConsentStatus CMPConsentStatusFrom(int value, const char* source);

// A geography the platform pretends the device is in, for trying out the forms.
enum class CMPDebugGeography : int { Disabled = 0, EEA = 1, NotEEA = 2 };

struct CMPDebugSettings {
    CMPDebugGeography geography = CMPDebugGeography::Disabled;
    std::string testDeviceId;
};

class ICMPBridge {
public:
    using Response = std::function<void(bool success)>;

    virtual ~ICMPBridge() = default;

    // Starts the platform and asks for fresh consent information; Initialized follows, whether
    // the platform could start or not.
    virtual void Initialize(const CMPDebugSettings& debugSettings) = 0;
    virtual void RequestConsentInfoUpdate(Response response) = 0;
    virtual void ShowConsent(Response response) = 0;
    virtual void ShowPrivacyOptionsForm(Response response) = 0;
    virtual CMPConsentStatus GetConsentStatus() const = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual void ResetConsent() = 0;

    engine::Event<> Initialized;
};

}  // namespace farmshop
