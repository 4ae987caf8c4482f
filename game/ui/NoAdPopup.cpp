/*
 * Assembles a small notice popup as a prefab and ties its single button to closing. The template's
 * builder lays out the widgets, then gives the component the frame's settings and the button; Init
 * adds the click handler on top of the base class's own setup, and OnDestroy removes it before the
 * base class's teardown.
 */
#include "game/ui/NoAdPopup.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/ui/PopupWidgets.h"

namespace farmshop {

engine::Prefab NoAdPopup::Template() {
    return engine::Prefab("NoAdPopup", [](engine::GameObject& root) {
        const PopupFrame frame = AddPopupFrame(root, "No Ads", {800.0f, 560.0f});
        engine::RectTransform& body = AddElement(*frame.content, "Body", {760.0f, 380.0f});
        AddLabel(body, "Text", "No ad is available right now.", {720.0f, 100.0f}, {0.0f, 90.0f})
            .SetFontSize(44.0f);
        engine::Button& button =
            AddTextButton(body, "Button", "rounded", "OK", {300.0f, 120.0f}, {0.0f, -80.0f});
        root.AddComponent<NoAdPopup>().Configure(
            {.popup = frame.PopupSettings(), .button = button});
    });
}

void NoAdPopup::Configure(Settings settings) {
    // Moves the popup part into the base and leaves an empty one behind, so the rest can then be
    // moved into _settings whole.
    ConfigurePopup(std::exchange(settings.popup, {}));
    _settings = std::move(settings);
}

void NoAdPopup::Init() {
    PopupFor::Init();
    if (engine::Button* button = _settings.button.Get()) {
        button->ClickEvent.Subscribe(this, &NoAdPopup::OnCloseButton);
    }
}

void NoAdPopup::OnDestroy() {
    if (engine::Button* button = _settings.button.Get()) {
        button->ClickEvent.Unsubscribe(this, &NoAdPopup::OnCloseButton);
    }
    PopupFor::OnDestroy();
}

}  // namespace farmshop
