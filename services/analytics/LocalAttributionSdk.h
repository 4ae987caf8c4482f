#pragma once
// The attribution SDK of this build: it keeps its own events ("installation", "app_launch") in
// the event store the Pax SDK writes, under its own source, gives this device a stable id, and
// reports every install as organic, since a desktop build has no store campaign to credit.
//
//   LocalAttributionSdk sdk(store);
//   sdk.InitSDK(devKey, std::nullopt, callbacks);
//   sdk.StartSDK();          // the conversion data reaches the callbacks at once
//
// The device id is made on the first run from the device's random source and the clock, and
// read back from the store afterwards. Without InitSDK the start does nothing, as the real SDK
// does when it has no key. Debug mode logs each event it keeps.
//
// Traps: the store and the receiver must outlive the SDK.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "services/analytics/IAttributionSdk.h"

namespace engine {
class EventStore;
}

namespace farmshop {

class LocalAttributionSdk final : public IAttributionSdk {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static constexpr std::string_view Source = "attribution";
    static constexpr std::string_view DeviceIdSetting = "attribution_device_id";
    static constexpr std::string_view LaunchedSetting = "attribution_launched";

    explicit LocalAttributionSdk(engine::EventStore& store,
                                 Clock clock = std::chrono::system_clock::now);

    void SetCustomerUserId(const std::string& userId) override { _customerUserId = userId; }
    void SetIsDebug(bool debug) override { _debug = debug; }
    void EnableTCFDataCollection(bool /*enabled*/) override {}
    std::string GetAppsFlyerId() const override { return _deviceId; }
    void InitSDK(const std::string& devKey, const std::optional<std::string>& appId,
                 AppsFlyerTrackerCallbacks& receiver) override;
    void StartSDK() override;
    void SendEvent(const std::string& eventName,
                   const std::map<std::string, std::string>& eventValues) override;

private:
    engine::EventStore& _store;
    Clock _clock;
    std::string _deviceId;
    std::string _customerUserId;
    AppsFlyerTrackerCallbacks* _receiver = nullptr;
    bool _debug = false;
};

}  // namespace farmshop
