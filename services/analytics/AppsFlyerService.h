#pragma once
// The install-attribution back end of the analytics hub: starts the attribution SDK once the ORB
// service has a user id and the consent question has been answered, becomes ready when the SDK
// delivers its first conversion data, and then sends the SDK's own "installation" (once per
// installation) and "app_launch" events.
//
//   AppsFlyerService appsFlyer(&orb, {.store = store, .world = world, .dataRoot = root,
//                                     .sdk = std::make_unique<LocalAttributionSdk>(events)});
//   hub.RegisterAnalytics(appsFlyer);     // starts the SDK now or when the ORB service is up
//
// On an installation's first run the consent counts as given from the start, so the SDK starts
// as soon as the ORB service is up; later runs wait for the consent manager's answer or the end
// of the flow. The hub's events reach the SDK by name only; their parameters are not passed on.
//
// Traps: the ORB service must outlive this one. A missing configuration leaves the service
// starting for the rest of the run ("AppsFlyerConfig is not set!"), so its cache keeps the events.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "services/analytics/AppsFlyerTrackerCallbacks.h"
#include "services/analytics/IAnalytics.h"
#include "services/analytics/IAttributionSdk.h"

namespace engine {
class PreferenceStore;
class World;
}  // namespace engine

namespace farmshop {

class OrbAnalyticsService;

class AppsFlyerService final : public IAnalytics {
public:
    static constexpr std::string_view AfUserIDCacheKey = "Tessel_AF_UserID";
    static constexpr std::string_view InstallationEventKey = "AppsFlyerInstallationEventSend";

    struct Settings {
        engine::PreferenceStore& store;
        engine::World& world;
        std::filesystem::path dataRoot;  // where AppsFlyerConfig is read, at the SDK's start
        std::unique_ptr<IAttributionSdk> sdk;
    };

    AppsFlyerService(OrbAnalyticsService* orbAnalytics, Settings settings);
    ~AppsFlyerService() override;
    AppsFlyerService(const AppsFlyerService&) = delete;
    AppsFlyerService& operator=(const AppsFlyerService&) = delete;

    std::string Name() const override { return "AppsFlyer"; }
    std::string QualifiedTypeName() const override {
        return "Velkor.Tessel.AppsFlyer.AppsFlyerService";
    }
    bool IsInitialized() const override { return _isInitialized; }
    bool IsReadyToSendEvents() const override { return _isReadyToSendEvents; }
    bool IsDefaultAnalytics() const override { return false; }
    bool CanReceivePingEvents() const override { return false; }

    void Initialize(std::optional<bool> consent) override;
    void OnConsentChanged(bool isConsentGiven) override;
    void OnConsentFlowEnd() override;
    void SendEvent(const std::string& eventName, AnalyticsParameters& parameters) override;
    void ForceSendBatchedEvents() override {}

    // The SDK's device id from the last start, in this run or an earlier one; none before any.
    std::optional<std::string> CachedUserId() const;

private:
    void TryStart();
    void StartSdk();
    void OnConversionData();
    void CacheDeviceId();

    OrbAnalyticsService* _orbAnalytics;
    Settings _settings;
    engine::Ref<AppsFlyerTrackerCallbacks> _callbacks;  // made when the SDK starts
    bool _isInitialized = false;
    bool _isReadyToSendEvents = false;
    bool _isInitializing = false;
    std::optional<bool> _isConsentGiven;
    engine::SubscriptionId _orbSubscription = 0;
    engine::SubscriptionId _conversionSubscription = 0;
};

}  // namespace farmshop
