#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Image;
class Input;
}  // namespace engine

namespace farmshop {

class PopupManager;

// Lets a gamepad work the screen without a pointer. The d-pad moves a focus between the buttons
// of the topmost open popup, or of the HUD while none is open (the stick moves it too while a
// popup is open; otherwise the stick walks); South presses the focused button as a tap would, and
// an outline in the popups' gold, gently pulsing, shows where the focus is. All of it only while
// the pad is the device in use (Input::GamepadInUse): a touch or the mouse hides the outline.
//
//   GamepadFocus::Create(screenRoot, popups, hud.Root());   // after the popups: drawn over them
//
// Traps: the press that brings the pad back into use only shows the focus, so a button is never
// pressed unseen. A focus whose button goes away (its popup closed) moves to the first button of
// what is now on top.
class GamepadFocus : public engine::Component {
public:
    struct Settings {
        engine::Ref<PopupManager> popups;
        engine::Ref<engine::RectTransform> hud;
        engine::Ref<engine::Image> highlight;
    };

    static GamepadFocus& Create(engine::RectTransform& screen, engine::Ref<PopupManager> popups,
                                engine::RectTransform& hud);

    void Configure(Settings settings) { _settings = std::move(settings); }
    engine::Selectable* Focused() const { return _focused.Get(); }
    bool HighlightShown() const;

protected:
    void Start() override { ShowHighlight(false); }
    void Update() override;

private:
    // The topmost open popup's object, else the HUD's.
    engine::GameObject* Scope() const;
    engine::Selectable* KeepFocusIn(const engine::GameObject& scope);
    std::optional<engine::NavigationDirection> PressedDirection(const engine::Input& input,
                                                                bool stickNavigates);
    void ScrollIntoView(const engine::Selectable& focused);
    void ShowHighlight(bool shown);
    void PlaceHighlight(const engine::Selectable& focused);

    Settings _settings;
    engine::Ref<engine::Selectable> _focused;
    std::vector<engine::Selectable*> _choices;  // reused by every look-up
    bool _stickTilted = false;                  // past the flick threshold last frame
};

}  // namespace farmshop
