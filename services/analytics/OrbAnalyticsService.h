#pragma once
// The game's default analytics back end: feeds the Pax SDK (IPaxSdk), hands it the data consent,
// fills in the standard parameters of every event, converts values to the types the SDK takes,
// coalesces the hub's forced sends to one a frame, starts a new session when the game comes back
// after five minutes away, and tells the user and session ids.
//
//   OrbAnalyticsService orb(world, {.config = OrbAnalyticsConfig::Load(dataRoot),
//                                   .makeSdk = [&](const PaxOptions&) { return ...; }});
//   hub.RegisterAnalytics(orb);            // Initialize: the SDK starts, ready at once
//
// Initialize needs the configuration and the run's build configuration (its "ORBEnvironment":
// empty or "development" runs the SDK in debug mode); without either it logs an error and stays
// uninitialised, so the hub keeps its events. At the world's quit notification the SDK is shut
// down and the service is neither initialised nor ready from then on.
//
// Traps: made and used on the main thread, and it must die before the world's interval scheduler
// (the root scope does).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "services/analytics/IAnalytics.h"
#include "services/analytics/IPaxSdk.h"
#include "services/analytics/OrbAnalyticsConfig.h"
#include "services/analytics/PauseManager.h"

namespace engine {
class World;
}

namespace farmshop {

class OrbAnalyticsService final : public IAnalytics {
public:
    using SdkFactory = std::function<std::unique_ptr<IPaxSdk>(const PaxOptions&)>;
    static constexpr int UserIDLength = 64;
    static constexpr int MinutesToResetSessionId = 5;

    struct Settings {
        std::optional<OrbAnalyticsConfig> config;
        SdkFactory makeSdk;
    };

    OrbAnalyticsService(engine::World& world, Settings settings);
    ~OrbAnalyticsService() override;
    OrbAnalyticsService(const OrbAnalyticsService&) = delete;
    OrbAnalyticsService& operator=(const OrbAnalyticsService&) = delete;

    std::string Name() const override { return "ORB"; }
    std::string QualifiedTypeName() const override {
        return "Velkor.Tessel.OrbAnalytics.OrbAnalyticsService";
    }
    bool IsInitialized() const override { return _orb && _orb->Initialized(); }
    bool IsReadyToSendEvents() const override { return IsInitialized(); }
    bool IsDefaultAnalytics() const override { return true; }
    bool CanReceivePingEvents() const override { return true; }

    void Initialize(std::optional<bool> consent) override;
    void OnConsentChanged(bool isConsentGiven) override;
    void OnConsentFlowEnd() override {}
    void SendEvent(const std::string& eventName, AnalyticsParameters& parameters) override;
    void ForceSendBatchedEvents() override;

    // Empty while not initialised.
    std::string UserId() const;
    std::string SessionId() const;
    void ResetSession(int minutes);
    // A 64-character id of 0-9 and a-z, or empty to let the SDK choose.
    void ResetUserIdAndReInit(const std::string& newUserId);

    // Only the values the SDK takes, each as its type, with a log line for each one changed or
    // dropped.
    static PaxParameters ConvertParameters(const AnalyticsParameters& input);

    engine::Event<> SessionReset;

private:
    void OnApplicationFocus(bool hasFocus);
    void SendBatch();
    void Dispose();

    engine::World& _world;
    Settings _settings;
    std::unique_ptr<IPaxSdk> _orb;
    std::string _oldSessionId;
    bool _shouldForceSendEvents = false;
    engine::SubscriptionId _quitSubscription = 0;
    engine::SubscriptionId _focusSubscription = 0;
    engine::Ref<PauseManager> _pauseManager;
};

}  // namespace farmshop
