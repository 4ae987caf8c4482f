/*
 * Builds the options popup and ties its widgets to the settings, consent and analytics services.
 * Template returns a prefab whose builder creates the widgets and passes them to Configure. Inject
 * then connects the toggles straight to SettingsService, so the popup holds no copy of their
 * values; it needs the widgets Configure stored and therefore has to come after it. Taps on the
 * consent button and the version line go through handlers that Init subscribes.
 */
#include "game/ui/FrameworkSettingsPopup.h"

#include <utility>

#include "engine/core/ApplicationVersion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Clipboard.h"
#include "game/ui/PopupWidgets.h"
#include "services/analytics/OrbAnalyticsService.h"
#include "services/consent/CMPService.h"
#include "services/core/SettingsService.h"

namespace farmshop::framework {
namespace {

constexpr glm::vec2 kPanelSize{960.0f, 950.0f};
constexpr glm::vec2 kVersionSize{800.0f, 90.0f};
constexpr glm::vec2 kConsentSize{560.0f, 110.0f};
constexpr glm::vec4 kConsentColour{0.25f, 0.52f, 0.80f, 1.0f};  // a calm blue: a choice, not a yes
constexpr std::string_view kStoreConfiguration = "Store";

// Connects a toggle to one setting through a pair of member functions, so the same code serves all
// three rows. The lambdas keep a reference to the service, which must therefore outlive the
// toggle's use of them; a missing toggle is skipped.
void Bind(ToggleButton* toggle, SettingsService& service, bool (SettingsService::*getter)() const,
          void (SettingsService::*setter)(bool)) {
    if (toggle) {
        toggle->SetGetter([&service, getter] { return (service.*getter)(); });
        toggle->SetSetter([&service, setter](bool on) { (service.*setter)(on); });
    }
}

}  // namespace

engine::Prefab SettingsPopup::Template(std::string buildConfiguration,
                                       Hyperlink::Settings privacyPolicy) {
    // The builder owns both values, because it can run after Template has returned and its
    // arguments are gone. It copies from them and does not move them out, so building from the
    // prefab again finds them intact.
    return engine::Prefab("FrameworkSettingsPopup", [configuration = std::move(buildConfiguration),
                                                     privacyPolicy = std::move(privacyPolicy)](
                                                        engine::GameObject& root) {
        const PopupFrame frame = AddPopupFrame(root, "Options", kPanelSize);
        engine::RectTransform& content = *frame.content;
        Settings settings{.popup = frame.PopupSettings(),
                          .sfxButton = ToggleButton::AddRow(content, "Sound effects"),
                          // The framework's music player carries the farm's birdsong.
                          .musicButton = ToggleButton::AddRow(content, "Birdsong"),
                          .vibrationsButton = ToggleButton::AddRow(content, "Vibrations"),
                          .consentButton = AddTextButton(content, "ConsentButton", "rounded",
                                                         "Privacy choices", kConsentSize),
                          .buildConfiguration = configuration};
        settings.consentButton->GetGameObject().GetComponent<engine::Image>()->SetColor(
            kConsentColour);
        // A plain line to the eye; the button only counts the taps.
        engine::Button& version = AddButton(content, "Version", "", kVersionSize);
        version.GetGameObject().GetComponent<engine::Image>()->SetColor(glm::vec4(0.0f));
        // The text is a child of the transparent button, so the visible line and the area that
        // counts taps share one place and size.
        settings.versionText = AddLabel(RectOf(version), "Text", "", kVersionSize);
        settings.versionText->SetFontSize(36.0f);
        settings.versionButton = version;
        Hyperlink::Add(content, "Privacy", "Privacy policy", kVersionSize, privacyPolicy);
        root.AddComponent<SettingsPopup>().Configure(std::move(settings));
    });
}

void SettingsPopup::Configure(Settings settings) {
    // The popup part is taken out and handed to the base class, leaving an empty one in what is
    // stored here; the base's copy is the one to use.
    ConfigurePopup(std::exchange(settings.popup, {}));
    _settings = std::move(settings);
}

void SettingsPopup::Awake() {
    WriteVersion();
}

void SettingsPopup::Init() {
    PopupFor::Init();
    if (engine::Button* version = _settings.versionButton.Get()) {
        version->ClickEvent.Subscribe(this, &SettingsPopup::OnVersionClicked);
    }
    if (engine::Button* consent = _settings.consentButton.Get()) {
        consent->ClickEvent.Subscribe(this, &SettingsPopup::OnCMPClicked);
    }
}

void SettingsPopup::OnDestroy() {
    // Mirrors Init. Each button is looked up again, since it may be gone before this component.
    if (engine::Button* version = _settings.versionButton.Get()) {
        version->ClickEvent.Unsubscribe(this, &SettingsPopup::OnVersionClicked);
    }
    if (engine::Button* consent = _settings.consentButton.Get()) {
        consent->ClickEvent.Unsubscribe(this, &SettingsPopup::OnCMPClicked);
    }
    PopupFor::OnDestroy();
}

void SettingsPopup::Inject(engine::LifetimeScope& scope) {
    // The settings service is the one requirement: without it nothing is injected, not even a
    // consent service the scope could offer. The other two may be missing and are passed on as
    // null.
    if (SettingsService* settingsService = scope.TryResolve<SettingsService>()) {
        Inject(*settingsService, scope.TryResolve<CMPService>(),
               scope.TryResolve<OrbAnalyticsService>());
    }
}

void SettingsPopup::Inject(SettingsService& settingsService, CMPService* cmpService,
                           OrbAnalyticsService* orbAnalyticsService) {
    _settingsService = &settingsService;
    _cmpService = cmpService;
    _orbAnalyticsService = orbAnalyticsService;
    Bind(_settings.sfxButton.Get(), settingsService, &SettingsService::SfxEnabled,
         &SettingsService::SetSfxEnabled);
    Bind(_settings.musicButton.Get(), settingsService, &SettingsService::MusicEnabled,
         &SettingsService::SetMusicEnabled);
    Bind(_settings.vibrationsButton.Get(), settingsService, &SettingsService::VibrationsEnabled,
         &SettingsService::SetVibrationsEnabled);
    // Written again because the wording changes once the settings service is known.
    WriteVersion();
}

std::string SettingsPopup::GetVersionText() const {
    std::string text = "version " + std::string(engine::ApplicationVersion());
    const std::string& configuration = _settings.buildConfiguration;
    // Only the exact name is left out here: with version 1.2, "Store" gives "version 1.2" and
    // "Debug" gives "version 1.2 Debug".
    if (!configuration.empty() && configuration != kStoreConfiguration) {
        text += " " + configuration;
    }
    return text;
}

void SettingsPopup::WriteVersion() {
    engine::Label* label = _settings.versionText.Get();
    if (!label) {
        return;
    }
    // A set service pointer marks that Inject has run. Until then the short form below is used,
    // where "Debug" gives "1.2_Debug" and a configuration that merely contains "Store" adds
    // nothing.
    if (_settingsService) {
        label->SetText(GetVersionText());
        return;
    }
    std::string text(engine::ApplicationVersion());
    const std::string& configuration = _settings.buildConfiguration;
    if (!configuration.empty() && configuration.find(kStoreConfiguration) == std::string::npos) {
        text += "_" + configuration;
    }
    label->SetText(std::move(text));
}

void SettingsPopup::OnCMPClicked() {
    // Without a consent service the button stays visible, but a tap has no effect.
    if (_cmpService) {
        _cmpService->ShowConsentOptionsForm();
    }
}

void SettingsPopup::OnVersionClicked() {
    // Counts up to the limit and starts over: were VersionTapsToCopy 5, four taps would return
    // here and the fifth would copy the id and reset the count.
    if (++_versionClickedCounter < VersionTapsToCopy) {
        return;
    }
    _versionClickedCounter = 0;
    const std::string userId = _orbAnalyticsService ? _orbAnalyticsService->UserId() : "";
    engine::SetClipboardText(userId);
    engine::Log::Info("Copied the user id '{}' to the clipboard", userId);
}

void SettingsPopup::Closed() {
    // Taps do not carry over to the next opening, so the full count has to be reached while the
    // popup stays open.
    _versionClickedCounter = 0;
    PopupFor::Closed();
}

}  // namespace farmshop::framework
