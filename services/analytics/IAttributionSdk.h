#pragma once
// The install-attribution SDK as the AppsFlyer service drives it. LocalAttributionSdk is the one
// this game ships; tests put a recording one in its place.
//
//   sdk.SetCustomerUserId(orb.UserId());
//   sdk.InitSDK(config.devKey, std::nullopt, callbacks);
//   sdk.StartSDK();                    // conversion data reaches the callbacks later
//   sdk.SendEvent("app_launch", {});
#include <map>
#include <optional>
#include <string>

namespace farmshop {

class AppsFlyerTrackerCallbacks;

class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;

    virtual void SetCustomerUserId(const std::string& userId) = 0;
    virtual void SetIsDebug(bool debug) = 0;
    // The consent the SDK reads itself, from the consent framework's stored data.
    virtual void EnableTCFDataCollection(bool enabled) = 0;
    // The SDK's id of this device; the same from run to run.
    virtual std::string GetAppsFlyerId() const = 0;
    // `appId` is the store's app id where the platform has one (iOS), else none. The receiver
    // must outlive the SDK's callbacks.
    virtual void InitSDK(const std::string& devKey, const std::optional<std::string>& appId,
                         AppsFlyerTrackerCallbacks& receiver) = 0;
    virtual void StartSDK() = 0;
    virtual void SendEvent(const std::string& eventName,
                           const std::map<std::string, std::string>& eventValues) = 0;
};

}  // namespace farmshop
