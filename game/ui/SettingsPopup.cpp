/*
 * Shows the player's sound, accessibility, UI size and graphics options and applies each change at
 * once. Template builds the rows and hands their widgets to Configure; Init connects the buttons
 * and applies the stored graphics level. A press changes the audio controller, the accessibility
 * options or the renderer's quality, and UpdateView then reads all of them back into the widgets,
 * so the popup keeps no copy of the values that could go stale. Only the graphics level is written
 * to the preference store here.
 */
#include "game/ui/SettingsPopup.h"

#include <memory>
#include <utility>

#include <fmt/format.h>

#include "engine/core/ApplicationVersion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "game/session/AccessibilityOptions.h"
#include "game/session/Session.h"
#include "game/ui/FrameworkSettingsPopup.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupWidgets.h"
#include "services/core/AudioController.h"

namespace farmshop {
namespace {

constexpr glm::vec2 kPanelSize{960.0f, 1540.0f};
constexpr glm::vec2 kRowSize{800.0f, 110.0f};
constexpr glm::vec2 kStepSize{100.0f, 100.0f};
// Measured from centre to centre: a QualityChoice is 240 wide, so neighbours stand 20 apart.
constexpr float kQualitySpacing = 260.0f;
constexpr glm::vec4 kStepColour{0.55f, 0.6f, 0.66f, 1.0f};  // the More button's grey

using Handler = void (SettingsPopup::*)();

// Unsubscribing has to name the same popup and handler as subscribing did, so both go through
// here. A missing button is skipped, which lets a popup run with only some of its widgets set.
void Wire(engine::Button* button, SettingsPopup& popup, Handler handler, bool wired) {
    if (!button) {
        return;
    }
    if (wired) {
        button->ClickEvent.Subscribe(&popup, handler);
    } else {
        button->ClickEvent.Unsubscribe(&popup, handler);
    }
}

// An empty Ref becomes null, which Wire skips.
engine::Button* ButtonOf(const engine::Ref<TickChoice>& choice) {
    return choice ? choice->GetButton() : nullptr;
}

engine::Button& AddStepButton(engine::RectTransform& row, std::string name, std::string caption,
                              float x) {
    engine::Button& button =
        AddTextButton(row, std::move(name), "rounded", std::move(caption), kStepSize, {x, 0.0f});
    button.GetGameObject().GetComponent<engine::Image>()->SetColor(kStepColour);
    return button;
}

// The UI size: its title at the left, then smaller, the percentage and larger, laid out as the
// switches' rows are.
void AddUiScaleRow(engine::RectTransform& content, SettingsPopup::Settings& settings) {
    // From the row's middle, the title spans -380 to 60, the minus button 120 to 220, the
    // percentage 220 to 350 and the plus button 350 to 450, so nothing overlaps and the last one
    // still ends inside the panel's half width of 480.
    engine::RectTransform& row = AddElement(content, "UI size", {kRowSize.x, 120.0f});
    AddLabel(row, "Title", "UI size", {440.0f, kRowSize.y}, {-160.0f, 0.0f})
        .SetAlignment(engine::TextAnchor::MiddleLeft);
    settings.uiScaleDownButton = AddStepButton(row, "Smaller", "-", 170.0f);
    // The text is a placeholder until UpdateView writes the real percentage.
    settings.uiScaleText = AddLabel(row, "Percent", "100%", {130.0f, kRowSize.y}, {285.0f, 0.0f});
    settings.uiScaleUpButton = AddStepButton(row, "Larger", "+", 400.0f);
}

}  // namespace

engine::Prefab SettingsPopup::Template(engine::PreferenceStore& store,
                                       std::string privacyPolicyAddress,
                                       engine::WebLauncher openWebAddress) {
    // The store is captured by reference and its address goes into every popup built, so it must
    // outlive the prefab and those popups. The address text and the launcher belong to the prefab
    // and are copied into each popup, because the builder may run more than once.
    return engine::Prefab("SettingsPopup", [&store, address = std::move(privacyPolicyAddress),
                                            launcher = std::move(openWebAddress)](
                                               engine::GameObject& root) {
        const PopupFrame frame = AddPopupFrame(root, "Settings", kPanelSize);
        engine::RectTransform& content = *frame.content;
        // Braced initialisers run in the order written, and each AddRow adds to the content
        // column, so the order of these members is also the order of the rows on screen.
        Settings settings{.popup = frame.PopupSettings(),
                          .soundButton = TickChoice::AddRow(content, "Sound"),
                          .musicButton = TickChoice::AddRow(content, "Music"),
                          .colourBlindButton = TickChoice::AddRow(content, "Colour-blind colours"),
                          .reducedMotionButton = TickChoice::AddRow(content, "Reduced motion"),
                          .store = &store,
                          .privacyPolicyAddress = address,
                          .openWebAddress = launcher};
        AddUiScaleRow(content, settings);
        AddLabel(content, "Graphics", "Graphics", {kRowSize.x, 80.0f});
        engine::RectTransform& qualityRow = AddElement(content, "Quality", kRowSize);
        const int levels = static_cast<int>(engine::GraphicsQuality::Levels.size());
        for (int i = 0; i < levels; ++i) {
            // Centres the buttons on the row whatever their number: three levels give -260, 0 and
            // 260, two give -130 and 130.
            const float x =
                (static_cast<float>(i) - static_cast<float>(levels - 1) * 0.5f) * kQualitySpacing;
            // Choices are added in level order; UpdateView and WireButtons both rely on a choice's
            // place in this list being its level.
            settings.qualityChoices.emplace_back(QualityChoice::Add(qualityRow, {x, 0.0f}));
        }
        engine::Button& privacy =
            AddButton(content, "PrivacyPolicyButton", "rounded", {520.0f, kRowSize.y});
        privacy.GetGameObject().GetComponent<engine::Image>()->SetColor({0.25f, 0.5f, 0.85f, 1.0f});
        AddLabel(*privacy.GetGameObject().GetComponent<engine::RectTransform>(), "Text",
                 "Privacy policy", {520.0f, kRowSize.y});
        settings.privacyPolicyButton = privacy;
        settings.gameVersion = AddLabel(content, "Version", "", {kRowSize.x, 70.0f});
        settings.gameVersion->SetFontSize(36.0f);
        settings.moreButton =
            AddTextButton(content, "MoreButton", "rounded", "More", {300.0f, 90.0f});
        settings.moreButton->GetGameObject().GetComponent<engine::Image>()->SetColor(
            {0.55f, 0.6f, 0.66f, 1.0f});
        // Comes last because the settings are moved away here, so every widget must be in them by
        // now.
        root.AddComponent<SettingsPopup>().Configure(std::move(settings));
    });
}

void SettingsPopup::Configure(Settings settings) {
    // Popup's share goes to the base first; what is moved into _settings afterwards has that share
    // empty.
    ConfigurePopup(std::exchange(settings.popup, {}));
    _settings = std::move(settings);
}

void SettingsPopup::Init() {
    PopupFor::Init();
    if (engine::Label* version = _settings.gameVersion.Get()) {
        version->SetText(std::string(engine::ApplicationVersion()));
    }
    WireButtons(true);
    // Applying the stored level belongs to Init; OnOpen only displays whatever level is current by
    // then.
    ApplyStoredQuality();
}

void SettingsPopup::OnDestroy() {
    WireButtons(false);
    Popup::OnDestroy();
}

void SettingsPopup::WireButtons(bool wired) {
    Wire(ButtonOf(_settings.soundButton), *this, &SettingsPopup::OnSoundButtonPressed, wired);
    Wire(ButtonOf(_settings.musicButton), *this, &SettingsPopup::OnMusicButtonPressed, wired);
    Wire(ButtonOf(_settings.colourBlindButton), *this, &SettingsPopup::OnColourBlindButtonPressed,
         wired);
    Wire(ButtonOf(_settings.reducedMotionButton), *this,
         &SettingsPopup::OnReducedMotionButtonPressed, wired);
    Wire(_settings.uiScaleDownButton.Get(), *this, &SettingsPopup::OnUiScaleDownPressed, wired);
    Wire(_settings.uiScaleUpButton.Get(), *this, &SettingsPopup::OnUiScaleUpPressed, wired);
    // Click handlers take no argument, so each level has its own method, listed here in level
    // order: entry 0 presses level 0, and so on. A further level gets a button from Template by
    // itself, but needs a handler in this list to react to taps.
    constexpr Handler kQualityHandlers[] = {&SettingsPopup::OnLowQualityPressed,
                                            &SettingsPopup::OnMediumQualityPressed,
                                            &SettingsPopup::OnHighQualityPressed};
    for (std::size_t i = 0; i < std::size(kQualityHandlers); ++i) {
        // The list of choices may be shorter than the handlers, and a choice may be empty.
        if (i < _settings.qualityChoices.size() && _settings.qualityChoices[i]) {
            Wire(_settings.qualityChoices[i]->GetButton(), *this, kQualityHandlers[i], wired);
        }
    }
    Wire(_settings.privacyPolicyButton.Get(), *this, &SettingsPopup::OnPrivacyButtonPressed, wired);
    Wire(_settings.moreButton.Get(), *this, &SettingsPopup::OnMoreButtonPressed, wired);
}

void SettingsPopup::ApplyStoredQuality() {
    const engine::PreferenceStore* store = _settings.store;
    // With nothing stored, the renderer keeps the level it already has.
    if (!store || !store->HasKey(QualityLevelKey)) {
        return;
    }
    // The default of -1 is outside the range, so if GetInt falls back to it the value is reported
    // below like any other bad one.
    const int stored = store->GetInt(QualityLevelKey, -1);
    const int levels = static_cast<int>(engine::GraphicsQuality::Levels.size());
    // With three levels, 0 to 2 pass while -1 and 3 are refused. The bad value stays in the store
    // until the player picks a level, which overwrites it.
    if (stored < 0 || stored >= levels) {
        engine::Log::Warning(
            "The stored graphics quality '{}' is not a level from 0 to {}; "
            "playing at {}",
            engine::Log::Clipped(store->GetBytes(QualityLevelKey)), levels - 1,
            Quality().Current().name);
        return;
    }
    // Sets the renderer directly, since SetCurrentQuality would write the value just read back to
    // the store and save it.
    Quality().SetLevel(stored);
}

void SettingsPopup::OnOpen() {
    PopupFor::OnOpen();
    UpdateView();
}

void SettingsPopup::UpdateView() {
    const AudioController* audio = Audio();
    if (TickChoice* sound = _settings.soundButton.Get()) {
        // Without an audio controller both switches show as off.
        sound->SetButton(audio && audio->IsSoundOn());
    }
    if (TickChoice* music = _settings.musicButton.Get()) {
        music->SetButton(audio && audio->IsMusicOn());
    }
    const AccessibilityOptions& options = AccessibilityOptions::Of(*this);
    if (TickChoice* colourBlind = _settings.colourBlindButton.Get()) {
        colourBlind->SetButton(options.ColourBlindSafe());
    }
    if (TickChoice* reducedMotion = _settings.reducedMotionButton.Get()) {
        reducedMotion->SetButton(options.ReducedMotion());
    }
    if (engine::Label* scale = _settings.uiScaleText.Get()) {
        scale->SetText(fmt::format("{}%", options.UiScalePercent()));
    }
    const std::vector<std::string> names = GetQualityList();
    const int current = GetCurrentQuality();
    // Stops at the shorter of the two lists, so a level without a button or a button without a
    // level is passed over.
    for (std::size_t i = 0; i < names.size() && i < _settings.qualityChoices.size(); ++i) {
        if (QualityChoice* choice = _settings.qualityChoices[i].Get()) {
            choice->UpdateButton(names[i], static_cast<int>(i), current);
        }
    }
}

void SettingsPopup::OnSoundButtonPressed() {
    if (AudioController* audio = Audio()) {
        audio->MuteSoundsSwitch();
    }
    // Refreshes from the controller instead of assuming the switch flipped, so with no controller
    // the tick simply stays off.
    UpdateView();
}

void SettingsPopup::OnMusicButtonPressed() {
    if (AudioController* audio = Audio()) {
        audio->MuteMusicSwitch();
    }
    UpdateView();
}

void SettingsPopup::OnColourBlindButtonPressed() {
    AccessibilityOptions& options = AccessibilityOptions::Of(*this);
    // Writes the opposite of the current value, so every press toggles it; UpdateView then moves
    // the tick.
    options.SetColourBlindSafe(!options.ColourBlindSafe());
    UpdateView();
}

void SettingsPopup::OnReducedMotionButtonPressed() {
    AccessibilityOptions& options = AccessibilityOptions::Of(*this);
    options.SetReducedMotion(!options.ReducedMotion());
    UpdateView();
}

void SettingsPopup::OnUiScaleDownPressed() {
    StepUiScale(-1);
}

void SettingsPopup::OnUiScaleUpPressed() {
    StepUiScale(1);
}

// The panel itself follows the new size, kept inside the safe area.
void SettingsPopup::StepUiScale(int direction) {
    // The order matters: the size changes first, FitPanel then works with the new one, and
    // UpdateView prints the resulting percentage. Direction is -1 for smaller and 1 for larger;
    // how far a step goes and where it ends is up to AccessibilityOptions.
    AccessibilityOptions::Of(*this).StepUiScale(direction);
    FitPanel();
    UpdateView();
}

void SettingsPopup::OnLowQualityPressed() {
    PressQuality(0);
}

void SettingsPopup::OnMediumQualityPressed() {
    PressQuality(1);
}

void SettingsPopup::OnHighQualityPressed() {
    PressQuality(2);
}

void SettingsPopup::PressQuality(int index) {
    SetCurrentQuality(index);
    // Runs even if the level was refused, so the highlight shows the level really in use and not
    // the one pressed.
    UpdateView();
}

void SettingsPopup::OnPrivacyButtonPressed() {
    ShowPrivacyPolicy();
}

void SettingsPopup::ShowPrivacyPolicy() {
    // The launcher is optional; without one the button does nothing.
    if (_settings.openWebAddress) {
        engine::OpenWebAddress(_settings.privacyPolicyAddress, _settings.openWebAddress);
    }
}

// Hides this one until the options close, so the back key walks back through both.
void SettingsPopup::OnMoreButtonPressed() {
    const Session* session = Session::Of(*this);
    // No session or no popup manager means the press is ignored.
    if (PopupManager* popups = session ? session->GetPopupManager() : nullptr) {
        popups->OpenPopupOnTop(
            std::make_shared<framework::SettingsPopupRequest>(RequesterOf(*this)), true);
    }
}

std::vector<std::string> SettingsPopup::GetQualityList() const {
    return Quality().Names();
}

int SettingsPopup::GetCurrentQuality() const {
    return Quality().Level();
}

// Saved at once, like the sound switches: the player chose it.
void SettingsPopup::SetCurrentQuality(int index) {
    // SetLevel runs first in the condition, so the level changes even without a store, just
    // unsaved. When it returns false nothing is written, which keeps a refused index out of the
    // store.
    if (!Quality().SetLevel(index) || !_settings.store) {
        return;
    }
    _settings.store->SetInt(QualityLevelKey, index);
    // Follows SetInt so that the save includes the new level; being in the background, it does not
    // hold up the press.
    _settings.store->SaveInBackground();
}

engine::GraphicsQuality& SettingsPopup::Quality() const {
    // The level lives in the renderer's module, not in the popup, which is why a const method can
    // hand out a reference that callers change it through.
    return GetWorld().Module<engine::Renderer>().Quality();
}

AudioController* SettingsPopup::Audio() const {
    const Session* session = Session::Of(*this);
    // May be null, with or without a session, so callers check before use.
    return session ? session->GetAudioController() : nullptr;
}

}  // namespace farmshop
