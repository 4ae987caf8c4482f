#pragma once
// The consent platform on an Android device, the Java class com.velkor.tessel.cmp.CMPNative,
// reached through ICMPNative (one call per static method of the class). The Java side answers
// on any thread; every answer is handed to the main thread before it has any effect.
//
//   AndroidCMPBridge bridge(native);   // native outlives the bridge and its pending answers
//
// An answer with an error text logs "CMP error: " and the text and reports failure. The
// start-up reports Initialized whether the refresh worked or not. Nothing in the desktop build
// implements ICMPNative.
#include <functional>
#include <string>

#include "services/consent/ICMPBridge.h"

namespace farmshop {

class ICMPNative {
public:
    // The Java callback's onInvoke(error): empty for success (onInvoke() without an error).
    using NativeEvent = std::function<void(std::string error)>;

    virtual ~ICMPNative() = default;

    // The class fetches the current activity itself.
    virtual void Setup(int debugGeography, const std::string& testDeviceId) = 0;
    virtual void RequestConsentInfoUpdate(NativeEvent callback) = 0;
    virtual void ShowConsentForm(NativeEvent callback) = 0;
    virtual void ShowPrivacyOptionsForm(NativeEvent callback) = 0;
    virtual int GetConsentStatus() const = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual void ResetConsent() = 0;
};

class AndroidCMPBridge final : public ICMPBridge {
public:
    explicit AndroidCMPBridge(ICMPNative& native) : _native(native) {}

    void Initialize(const CMPDebugSettings& debugSettings) override;
    void RequestConsentInfoUpdate(Response response) override;
    void ShowConsent(Response response) override;
    void ShowPrivacyOptionsForm(Response response) override;
    CMPConsentStatus GetConsentStatus() const override;
    bool IsConsentFormAvailable() const override { return _native.IsConsentFormAvailable(); }
    void ResetConsent() override { _native.ResetConsent(); }

private:
    static ICMPNative::NativeEvent OnMainThread(Response response);

    ICMPNative& _native;
};

}  // namespace farmshop
