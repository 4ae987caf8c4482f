#pragma once
// Receives the attribution SDK's callbacks: remembers the conversion data and the install type
// it names, and tells the conversion data to whoever listens.
//
//   AppsFlyerTrackerCallbacks& callbacks = AppsFlyerTrackerCallbacks::Instance(world);
//   callbacks.ConversionDataSuccess.Subscribe([](const std::string& json) { ... });
//
// The SDK calls it on the main thread. Every callback is logged after its fixed prefix.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class World;
}

namespace farmshop {

enum class InstallType { NotSpecified = 0, NonOrganic = 1, Organic = 2 };

class AppsFlyerTrackerCallbacks final : public engine::Component {
public:
    static constexpr std::string_view ObjectName = "AppsFlyerTrackerCallbacks";
    static constexpr std::string_view InstallTypeKey = "af_status";

    // The one receiver, made on first use on an object of its own kept across scene loads.
    static AppsFlyerTrackerCallbacks& Instance(engine::World& world);

    void OnConversionDataSuccess(const std::string& conversionData);
    void OnConversionDataFail(const std::string& error);
    void OnAppOpenAttribution(const std::string& attributionData);
    void OnAppOpenAttributionFailure(const std::string& error);
    void OnUserInviteLinkGenerated(const std::string& link);
    void OnOpenStoreLinkGenerated(const std::string& link);

    const std::string& ConversionData() const { return _conversionData; }
    InstallType GetInstallType() const { return _installType; }

    engine::Event<const std::string&> ConversionDataSuccess;

private:
    std::string _conversionData;
    InstallType _installType = InstallType::NotSpecified;
};

}  // namespace farmshop
