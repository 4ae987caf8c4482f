/*
 * Turns the attribution SDK's callbacks into stored state, one event and log lines. Only a
 * successful conversion does more than log: its JSON is kept, the install type is worked out
 * through InstallStatus and InstallTypeOf, and ConversionDataSuccess then passes the text to
 * listeners such as AppsFlyerService.
 */
#include "services/analytics/AppsFlyerTrackerCallbacks.h"

#include <nlohmann/json.hpp>

#include "engine/core/KeptComponent.h"
#include "engine/core/Log.h"
#include "engine/core/TextCase.h"

namespace farmshop {
namespace {

// The SDK sends "Organic" and "Non-organic"; its letter case has changed between releases, so
// the words are compared without it.
InstallType InstallTypeOf(const std::string& status) {
    // "NON-ORGANIC" gives NonOrganic, "organic" gives Organic, and other text gives NotSpecified.
    if (engine::EqualsIgnoringCase(status, "non-organic")) {
        return InstallType::NonOrganic;
    }
    return engine::EqualsIgnoringCase(status, "organic") ? InstallType::Organic
                                                         : InstallType::NotSpecified;
}

// The install status as text, or empty when the data is not an object or has none.
std::string InstallStatus(const std::string& conversionData) {
    const nlohmann::json data = nlohmann::json::parse(conversionData, nullptr, false);
    // Text that does not parse yields a discarded value, which is_object rejects; the contains
    // test is needed because reading a missing key from const JSON is undefined.
    if (!data.is_object() || !data.contains(AppsFlyerTrackerCallbacks::InstallTypeKey)) {
        return {};
    }
    const nlohmann::json& status = data[std::string(AppsFlyerTrackerCallbacks::InstallTypeKey)];
    // A number such as 7 becomes the text 7, which InstallTypeOf then maps to NotSpecified.
    return status.is_string() ? status.get<std::string>() : status.dump();
}

}  // namespace

AppsFlyerTrackerCallbacks& AppsFlyerTrackerCallbacks::Instance(engine::World& world) {
    return engine::KeptComponent<AppsFlyerTrackerCallbacks>(world, ObjectName);
}

void AppsFlyerTrackerCallbacks::OnConversionDataSuccess(const std::string& conversionData) {
    engine::Log::Info("Got conversion data = {}", conversionData);
    _conversionData = conversionData;
    const std::string status = InstallStatus(conversionData);
    // Data without a status leaves the earlier install type in place.
    if (!status.empty()) {
        _installType = InstallTypeOf(status);
        engine::Log::Info("AF install type: {}", status);
    }
    // Raised last, so that listeners already see the new values in ConversionData and
    // GetInstallType.
    ConversionDataSuccess.Raise(conversionData);
}

// Raises no event, so a failure does not make AppsFlyerService ready.
void AppsFlyerTrackerCallbacks::OnConversionDataFail(const std::string& error) {
    engine::Log::Info("Got conversion data error = {}", error);
}

void AppsFlyerTrackerCallbacks::OnAppOpenAttribution(const std::string& attributionData) {
    engine::Log::Info("Got onAppOpenAttribution = {}", attributionData);
}

void AppsFlyerTrackerCallbacks::OnAppOpenAttributionFailure(const std::string& error) {
    engine::Log::Info("Got onAppOpenAttributionFailure error = {}", error);
}

void AppsFlyerTrackerCallbacks::OnUserInviteLinkGenerated(const std::string& link) {
    engine::Log::Info("Generated userInviteLink {}", link);
}

void AppsFlyerTrackerCallbacks::OnOpenStoreLinkGenerated(const std::string& link) {
    engine::Log::Info("Generated Open Store Link {}", link);
}

}  // namespace farmshop
