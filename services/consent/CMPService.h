#pragma once
// The consent-management platform's question: the platform's consent form where the law asks
// for it, and its privacy-options form on demand. A completed (or not required) consent is kept
// in the preference store as "CMPLastStatus" = 1, so a second start asks nothing.
//
//   CMPService cmp({.store = store, .bridge = std::make_unique<EditorCMPBridge>(...),
//                   .config =
//                   ConsentManagerConfig::Load(dataRoot).value_or(ConsentManagerConfig{})});
//   consent.RegisterConsentService(cmp);
//
// Made at application start: it starts the platform at once, with the debug geography that
// "CMP_TEST_MODE" selects (absent: none; 1: EEA; else not EEA), and gives it the configuration's
// CMPTimeoutSeconds to report. A platform that has not reported by then counts as failed: the
// service is initialised with nothing to show, and a late report changes nothing. A form that
// closes with an error stores nothing and leaves nothing more to show for the run.
//
// Traps: needs scheduling installed (the time-out is an interval manager action). Once
// "CMPLastStatus" exists the answer stays true even when the platform asks again, and the flow
// then still shows the form, since what to show follows the platform's status.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "services/consent/CMPConsoleCommands.h"
#include "services/consent/ConsentManagerConfig.h"
#include "services/consent/ICMPBridge.h"
#include "services/consent/IConsentService.h"

namespace engine {
class PreferenceStore;
}

namespace farmshop {

class CMPService final : public IConsentService {
public:
    static constexpr const char* CMPLastStatusKey = "CMPLastStatus";
    static constexpr const char* CMPTestModeKey = "CMP_TEST_MODE";

    struct Settings {
        engine::PreferenceStore& store;
        std::unique_ptr<ICMPBridge> bridge;  // required
        ConsentManagerConfig config;
        std::string testDeviceId;  // the device's, for the debug geography; none on the desktop
    };

    // Throws std::invalid_argument without a bridge.
    explicit CMPService(Settings settings);
    ~CMPService() override;
    CMPService(const CMPService&) = delete;
    CMPService& operator=(const CMPService&) = delete;

    std::string Name() const override { return "cmp"; }
    bool IsInitialized() const override { return _isInitialized; }
    bool IsDataConsentService() const override { return true; }
    bool IsAdsConsentService() const override { return true; }
    bool ShowInConsentFlow() const override { return true; }
    std::optional<bool> HasConsent() const override;
    bool HasConsentToShow() const override;
    void ShowConsent() override;

    // The settings popup's consent button; the stored answer stays as it is.
    void ShowConsentOptionsForm();
    void ResetConsent();
    bool IsConsentFormAvailable() const;
    CMPConsoleCommands& ConsoleCommands() { return _consoleCommands; }

    engine::Event<> ConsentOptionsFormShown;
    engine::Event<> ConsentOptionsFormHidden;

private:
    static Settings Checked(Settings settings);
    CMPDebugSettings DebugSettings() const;
    void OnBridgeInitialized();
    void OnTimeout();
    void OnConsentFormClosed(bool success);
    void StoreConsent();

    Settings _settings;
    CMPConsoleCommands _consoleCommands;
    bool _isInitialized = false;
    bool _isError = false;  // never cleared during a run
};

}  // namespace farmshop
