#pragma once
#include <cstdint>
#include <string>

#include <string_view>
#include "engine/core/LifetimeScope.h"

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/Hyperlink.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupRequest.h"
#include "game/ui/ToggleButton.h"

namespace farmshop {
class CMPService;
class OrbAnalyticsService;
class SettingsService;
}  // namespace farmshop

namespace farmshop::framework {

class SettingsPopup;

class SettingsPopupRequest : public PopupRequestFor<SettingsPopup> {
public:
    using PopupRequestFor::PopupRequestFor;
};

// The application frame's own settings screen, reached from the game's settings: switches for
// the sound effects, the music and the vibrations of the settings service, the consent platform's
// privacy choices, and the version. Ten taps on the version copy the player's analytics user id to
// the clipboard, for support requests.
//
//   popups.OpenPopupOnTop(std::make_shared<framework::SettingsPopupRequest>(requester), true);
//
// The version reads "version <v> <configuration>" once the service is injected, the configuration
// left out when it is "Store" (or empty); before that "<v>_<configuration>" unless the name holds
// "Store". Traps: without Inject the switches show off and do nothing; the tap count restarts
// whenever the screen closes.
class SettingsPopup : public PopupFor<SettingsPopupRequest>, public engine::Injectable {
public:
    static constexpr int VersionTapsToCopy = 10;

    struct Settings {
        Popup::Settings popup;
        engine::Ref<ToggleButton> sfxButton;
        engine::Ref<ToggleButton> musicButton;
        engine::Ref<ToggleButton> vibrationsButton;
        engine::Ref<engine::Button> consentButton;  // the consent platform's privacy options
        engine::Ref<engine::Label> versionText;
        engine::Ref<engine::Button> versionButton;  // the taps on the version
        std::string buildConfiguration;             // the build's configuration name
    };

    // With a link to the privacy policy under the version.
    static engine::Prefab Template(std::string buildConfiguration,
                                   Hyperlink::Settings privacyPolicy = {});

    void Configure(Settings settings);
    ScreenSection GetScreenSection() const override { return ScreenSection::FullScreen; }
    void Init() override;

    // Without the consent platform the privacy choices do nothing; without the analytics service
    // ten taps copy an empty id.
    void Inject(SettingsService& settingsService, CMPService* cmpService,
                OrbAnalyticsService* orbAnalyticsService);
    // The root's services, when the scope reaches them.
    void Inject(engine::LifetimeScope& scope) override;
    std::string GetVersionText() const;
    void OnCMPClicked();
    void OnVersionClicked();

    const Settings& Widgets() const { return _settings; }
    int VersionClickedCounter() const { return _versionClickedCounter; }

protected:
    void Awake() override;
    void Closed() override;
    void OnDestroy() override;

private:
    void WriteVersion();

    Settings _settings;  // its popup part is Popup's, left empty here
    SettingsService* _settingsService = nullptr;
    CMPService* _cmpService = nullptr;
    OrbAnalyticsService* _orbAnalyticsService = nullptr;
    std::int32_t _versionClickedCounter = 0;
};

}  // namespace farmshop::framework
