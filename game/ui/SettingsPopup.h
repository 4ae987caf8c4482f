#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/platform/WebBrowser.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupRequest.h"
#include "game/ui/QualityChoice.h"
#include "game/ui/TickChoice.h"

namespace engine {
class GraphicsQuality;
class PreferenceStore;
}  // namespace engine

namespace farmshop {

class AudioController;
class SettingsPopup;

class SettingsPopupRequest : public PopupRequestFor<SettingsPopup> {
public:
    using PopupRequestFor::PopupRequestFor;
};

// The game's settings: the sound and music switches of the scene's AudioController, the
// accessibility options (colour-blind-safe colours, reduced motion, the UI size in steps; see
// AccessibilityOptions), one button per graphics quality level of the engine, the privacy policy
// in the browser, the version, and a "More" button that opens the frame's options screen over it.
// The popup keeps no state of its own: it shows what the audio controller and the engine say.
// The chosen quality level is kept in the preference store under "QualityLevel" and applied
// when the popup is set up at the session's start; a stored level that does not exist is
// reported and the engine's default (Medium) stays.
//
//   popups.RequestPopup(std::make_shared<SettingsPopupRequest>(PopupRequester{}));
//
// Traps: without a session's audio controller the switches show "off" and do nothing. There is
// no consent button yet; the consent screens come later.
class SettingsPopup : public PopupFor<SettingsPopupRequest> {
public:
    static constexpr std::string_view QualityLevelKey = "QualityLevel";

    struct Settings {
        Popup::Settings popup;
        engine::Ref<TickChoice> soundButton;
        engine::Ref<TickChoice> musicButton;
        engine::Ref<TickChoice> colourBlindButton;  // the colour-blind-safe palette
        engine::Ref<TickChoice> reducedMotionButton;
        engine::Ref<engine::Button> uiScaleDownButton;  // the UI size, a step smaller
        engine::Ref<engine::Button> uiScaleUpButton;
        engine::Ref<engine::Label> uiScaleText;
        std::vector<engine::Ref<QualityChoice>> qualityChoices;  // one per level, in level order
        engine::Ref<engine::Button> privacyPolicyButton;
        engine::Ref<engine::Label> gameVersion;
        engine::Ref<engine::Button> moreButton;    // the frame's options screen
        engine::PreferenceStore* store = nullptr;  // outlives the scene
        std::string privacyPolicyAddress;
        engine::WebLauncher openWebAddress;
    };

    // A full-screen panel with the two switches, the quality buttons, the privacy policy button
    // and the version.
    static engine::Prefab Template(engine::PreferenceStore& store, std::string privacyPolicyAddress,
                                   engine::WebLauncher openWebAddress);

    void Configure(Settings settings);
    ScreenSection GetScreenSection() const override { return ScreenSection::FullScreen; }
    // Wires the buttons, writes the version and applies the stored quality level.
    void Init() override;

    void UpdateView();
    void OnSoundButtonPressed();
    void OnMusicButtonPressed();
    void OnColourBlindButtonPressed();
    void OnReducedMotionButtonPressed();
    void OnUiScaleDownPressed();
    void OnUiScaleUpPressed();
    void OnLowQualityPressed();
    void OnMediumQualityPressed();
    void OnHighQualityPressed();
    void OnPrivacyButtonPressed();
    void ShowPrivacyPolicy();
    void OnMoreButtonPressed();

    std::vector<std::string> GetQualityList() const;
    int GetCurrentQuality() const;
    // Sets and stores the level without refreshing the view.
    void SetCurrentQuality(int index);

    const Settings& Widgets() const { return _settings; }

protected:
    // Raises the open event and shows the current settings.
    void OnOpen() override;
    void OnDestroy() override;

private:
    engine::GraphicsQuality& Quality() const;
    AudioController* Audio() const;
    void ApplyStoredQuality();
    void PressQuality(int index);
    void StepUiScale(int direction);
    void WireButtons(bool wired);

    Settings _settings;  // its popup part is Popup's, left empty here
};

}  // namespace farmshop
