#pragma once
// The game's analytics start-up, an entry point of the composition root: registers the ORB and
// attribution back ends with the hub, gives the hub the game's default parameters, sends the
// installation and launch events, and reports the application losing and regaining focus.
//
//   GameAnalytics analytics(hub, orb, appsFlyer, world);
//   analytics.Initialize();          // once, when the root starts its entry points
//
// Default parameters of every event: "is_tester" false, "axgroup" "0", "environment" (the build
// configuration's "ORBEnvironment", else "production"), "server_id" (the ORB user id), "online"
// (read once) and, once the attribution SDK has told it, "appsflyer_id".
//
// Traps: every service given must outlive it; the world's pause watcher must too.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "services/analytics/IAnalytics.h"
#include "services/analytics/PauseManager.h"

namespace engine {
class World;
}

namespace farmshop {

class AppsFlyerService;
class OrbAnalyticsService;
class TesselAnalytics;

class GameAnalytics {
public:
    GameAnalytics(TesselAnalytics& hub, OrbAnalyticsService& orbAnalytics,
                  AppsFlyerService& appsFlyerService, engine::World& world);
    ~GameAnalytics();
    GameAnalytics(const GameAnalytics&) = delete;
    GameAnalytics& operator=(const GameAnalytics&) = delete;

    void Initialize();
    // Logs every running named timer, for a developer looking for a step that never ended.
    static void PrintAnalyticTimers();

private:
    void SetAppsFlyerId();
    void OnFocusChange(bool hasFocus);

    TesselAnalytics& _hub;
    OrbAnalyticsService& _orbAnalytics;
    AppsFlyerService& _appsFlyerService;
    engine::World& _world;
    std::string _environment = "production";
    AnalyticsParameters _defaultAnalyticsParameters;
    engine::SubscriptionId _appsFlyerSubscription = 0;
    engine::SubscriptionId _focusSubscription = 0;
    engine::Ref<PauseManager> _pauseManager;
};

}  // namespace farmshop
