/*
 * Starts the attribution SDK when two conditions meet and passes event names to it afterwards.
 * Initialize, the consent callbacks and the ORB service's Initialized event all lead to TryStart,
 * which lets StartSdk run once an answer is held and the ORB service is up. The SDK then reports
 * conversion data through AppsFlyerTrackerCallbacks, and OnConversionData marks the service ready
 * and raises its events. _isInitializing covers the time between the start and that report.
 */
#include "services/analytics/AppsFlyerService.h"

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "services/analytics/AppsFlyerConfig.h"
#include "services/analytics/OrbAnalyticsService.h"
#include "services/core/CurrentBuildConfig.h"

namespace farmshop {

AppsFlyerService::AppsFlyerService(OrbAnalyticsService* orbAnalytics, Settings settings)
    : _orbAnalytics(orbAnalytics), _settings(std::move(settings)) {}

AppsFlyerService::~AppsFlyerService() {
    if (_orbSubscription != 0) {
        _orbAnalytics->Initialized.Unsubscribe(_orbSubscription);
    }
    if (AppsFlyerTrackerCallbacks* callbacks = _callbacks.Get()) {
        callbacks->ConversionDataSuccess.Unsubscribe(_conversionSubscription);
    }
}

std::optional<std::string> AppsFlyerService::CachedUserId() const {
    if (!_settings.store.HasKey(AfUserIDCacheKey)) {
        return std::nullopt;
    }
    return _settings.store.GetString(AfUserIDCacheKey);
}

void AppsFlyerService::Initialize(std::optional<bool> consent) {
    _isConsentGiven = consent;
    // OnConversionData writes this key after sending the installation event, so its absence marks
    // a first run.
    if (!_settings.store.HasKey(InstallationEventKey)) {
        _isConsentGiven = true;  // the installation's first run does not wait for the question
    }
    if (_orbAnalytics == nullptr) {
        engine::Log::Error("AppsFlyer needs the ORB analytics service, which is missing");
        return;
    }
    // The zero test keeps a repeated Initialize from subscribing twice.
    if (!_orbAnalytics->IsInitialized() && _orbSubscription == 0) {
        _orbSubscription = _orbAnalytics->Initialized.Subscribe([this] { TryStart(); });
    }
    TryStart();
}

void AppsFlyerService::OnConsentChanged(bool isConsentGiven) {
    _isConsentGiven = isConsentGiven;
    if (!_isInitialized) {
        TryStart();
    }
}

void AppsFlyerService::OnConsentFlowEnd() {
    _isConsentGiven = true;
    if (!_isInitialized) {
        TryStart();
    }
}

void AppsFlyerService::TryStart() {
    // An empty optional means the consent question is still open.
    if (!_isConsentGiven || _isInitialized || _isInitializing || _orbAnalytics == nullptr ||
        !_orbAnalytics->IsInitialized()) {
        return;
    }
    if (_orbSubscription != 0) {
        _orbAnalytics->Initialized.Unsubscribe(_orbSubscription);
        _orbSubscription = 0;
    }
    StartSdk();
}

// This build's desktop SDK starts like the phone one, with the developer key and no store id.
void AppsFlyerService::StartSdk() {
    if (_isInitializing) {
        return;
    }
    // Set before anything else and cleared only in OnConversionData, so consent callbacks arriving
    // meanwhile cannot start the SDK again.
    _isInitializing = true;
    const std::optional<AppsFlyerConfig> config = AppsFlyerConfig::Load(_settings.dataRoot);
    if (!config) {
        return;
    }
    IAttributionSdk& sdk = *_settings.sdk;
    sdk.SetCustomerUserId(_orbAnalytics->UserId());
    const CurrentBuildConfig* build = CurrentBuildConfig::ConfigInstance();
    sdk.SetIsDebug(build != nullptr && build->GetEnvironmentBoolVariable("isAppsFlyerDebugMode"));
    sdk.EnableTCFDataCollection(true);
    // Stored before the start, so that CachedUserId has an id even if no conversion data comes in
    // this run.
    CacheDeviceId();
    _settings.store.Save();
    AppsFlyerTrackerCallbacks& callbacks = AppsFlyerTrackerCallbacks::Instance(_settings.world);
    _callbacks = callbacks;
    sdk.InitSDK(config->devKey, std::nullopt, callbacks);
    // Subscribed before StartSDK, so conversion data delivered during that call is still heard.
    _conversionSubscription = callbacks.ConversionDataSuccess.Subscribe(
        [this](const std::string&) { OnConversionData(); });
    sdk.StartSDK();
}

void AppsFlyerService::OnConversionData() {
    _isInitializing = false;
    if (AppsFlyerTrackerCallbacks* callbacks = _callbacks.Get()) {
        callbacks->ConversionDataSuccess.Unsubscribe(_conversionSubscription);
    }
    _conversionSubscription = 0;
    CacheDeviceId();
    // Both flags are set before the events are raised, because a listener such as
    // AnalyticsCache::FlushEvents asks IsReadyToSendEvents and would otherwise return without
    // sending.
    _isInitialized = true;
    _isReadyToSendEvents = true;
    Initialized.Raise();
    ReadyToSendEvents.Raise();
    // This test and the one in Initialize look only at the key's presence, not at the stored 1.
    if (!_settings.store.HasKey(InstallationEventKey)) {
        _settings.sdk->SendEvent("installation", {});
        _settings.store.SetInt(InstallationEventKey, 1);
    }
    _settings.sdk->SendEvent("app_launch", {});
}

void AppsFlyerService::CacheDeviceId() {
    _settings.store.SetString(AfUserIDCacheKey, _settings.sdk->GetAppsFlyerId());
}

void AppsFlyerService::SendEvent(const std::string& eventName,
                                 AnalyticsParameters& /*parameters*/) {
    _settings.sdk->SendEvent(eventName, {});
}

}  // namespace farmshop
