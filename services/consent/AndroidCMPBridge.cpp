/*
 * Forwards consent requests to the Java side and brings its answers back as a plain success flag.
 * Requests that expect an answer wrap their callback in OnMainThread, which also turns the error
 * text into that flag.
 */
#include "services/consent/AndroidCMPBridge.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/Log.h"
#include "services/core/MainThreadSynchronizer.h"

namespace farmshop {
namespace {

// The platform's test devices are listed by upper-case ids.
std::string UpperCase(std::string text) {
    // Going through unsigned char matters: toupper is undefined for negative values, which a plain
    // char may hold.
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

// The returned callback owns the response and copies it into the queued action with the error
// text, so nothing refers to the Java call's data by the time it runs.
ICMPNative::NativeEvent AndroidCMPBridge::OnMainThread(Response response) {
    return [response = std::move(response)](std::string error) {
        MainThreadSynchronizer::ExecuteOnMainThread([response, error = std::move(error)] {
            if (!error.empty()) {
                engine::Log::Error("CMP error: {}", error);
            }
            response(error.empty());
        });
    };
}

// Setup comes first so that the refresh is made with the debug settings in place. The answer uses
// this bridge, which must still exist when it arrives.
void AndroidCMPBridge::Initialize(const CMPDebugSettings& debugSettings) {
    _native.Setup(static_cast<int>(debugSettings.geography), UpperCase(debugSettings.testDeviceId));
    RequestConsentInfoUpdate([this](bool) { Initialized.Raise(); });
}

void AndroidCMPBridge::RequestConsentInfoUpdate(Response response) {
    _native.RequestConsentInfoUpdate(OnMainThread(std::move(response)));
}

void AndroidCMPBridge::ShowConsent(Response response) {
    _native.ShowConsentForm(OnMainThread(std::move(response)));
}

void AndroidCMPBridge::ShowPrivacyOptionsForm(Response response) {
    _native.ShowPrivacyOptionsForm(OnMainThread(std::move(response)));
}

CMPConsentStatus AndroidCMPBridge::GetConsentStatus() const {
    return CMPConsentStatusFrom(_native.GetConsentStatus(), "The platform's consent status");
}

}  // namespace farmshop
