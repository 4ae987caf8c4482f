/*
 * Wires the two back ends to the hub and owns the default parameter map that the hub reads back
 * through a callback. Initialize must run in its written order: registration, then defaults, then
 * the first events. After that the object only reacts, filling in the attribution id once it is
 * known and reporting focus changes. Because the callback and both subscriptions capture this
 * object, the destructor takes them back.
 */
#include "services/analytics/GameAnalytics.h"

#include "engine/platform/NetworkReachability.h"
#include "services/analytics/AppsFlyerService.h"
#include "services/analytics/OrbAnalyticsService.h"
#include "services/analytics/TesselAnalytics.h"
#include "services/core/CurrentBuildConfig.h"
#include "services/core/TimersManager.h"

namespace farmshop {

// The map copies _environment, which already holds "production" because it is declared earlier in
// the class; keep that order of declarations.
GameAnalytics::GameAnalytics(TesselAnalytics& hub, OrbAnalyticsService& orbAnalytics,
                             AppsFlyerService& appsFlyerService, engine::World& world)
    : _hub(hub),
      _orbAnalytics(orbAnalytics),
      _appsFlyerService(appsFlyerService),
      _world(world),
      _defaultAnalyticsParameters{
          {"is_tester", false}, {"axgroup", std::string("0")}, {"environment", _environment}} {}

GameAnalytics::~GameAnalytics() {
    _hub.DefaultParameters = nullptr;  // the provider reads this object
    if (_appsFlyerSubscription != 0) {
        _appsFlyerService.Initialized.Unsubscribe(_appsFlyerSubscription);
    }
    if (PauseManager* pause = _pauseManager.Get()) {
        pause->OnApplicationFocusChange.Unsubscribe(_focusSubscription);
    }
}

void GameAnalytics::Initialize() {
    // Registration initialises a back end at once, and the ORB user id read for "server_id" is
    // empty before that.
    _hub.RegisterAnalytics(_orbAnalytics);
    _hub.RegisterAnalytics(_appsFlyerService);
    // Returns a copy of the map as it stands at the call, so an "appsflyer_id" set later reaches
    // later events.
    _hub.DefaultParameters = [this] { return _defaultAnalyticsParameters; };
    if (const CurrentBuildConfig* build = CurrentBuildConfig::ConfigInstance()) {
        const std::string environment =
            build->GetEnvironmentVariable("ORBEnvironment").value_or("");
        if (!environment.empty()) {
            _environment = environment;
        }
    }
    _defaultAnalyticsParameters["environment"] = _environment;
    _defaultAnalyticsParameters["server_id"] = _orbAnalytics.UserId();
    _defaultAnalyticsParameters["online"] = engine::HasNetworkReachability();
    if (_appsFlyerService.CachedUserId().value_or("").empty()) {
        // One-shot: the handler drops its own subscription and zeroes the id, which tells the
        // destructor that nothing is left to remove.
        _appsFlyerSubscription = _appsFlyerService.Initialized.Subscribe([this] {
            _appsFlyerService.Initialized.Unsubscribe(_appsFlyerSubscription);
            _appsFlyerSubscription = 0;
            SetAppsFlyerId();
        });
    } else {
        SetAppsFlyerId();
    }
    _hub.SendInstallationEvent();
    _hub.LogEvent("launch", {{"st1", std::string("launch")}});
    _hub.ForceSendBatchedEvents();
    if (PauseManager* pause = PauseManager::Instance(_world)) {
        _pauseManager = *pause;
        _focusSubscription = pause->OnApplicationFocusChange.Subscribe(
            [this](bool hasFocus) { OnFocusChange(hasFocus); });
    }
}

void GameAnalytics::SetAppsFlyerId() {
    _defaultAnalyticsParameters["appsflyer_id"] = _appsFlyerService.CachedUserId().value_or("");
}

void GameAnalytics::OnFocusChange(bool hasFocus) {
    _hub.LogEvent(&_orbAnalytics, hasFocus ? "focus_regained" : "focus_lost",
                  {{"st1", std::string("focus")}});
}

void GameAnalytics::PrintAnalyticTimers() {
    TimersManager::PrintActiveTimers();
}

}  // namespace farmshop
