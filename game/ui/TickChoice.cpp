/*
 * Builds a titled row with one button under two stacked looks, and shows a state by activating one
 * look and deactivating the other. The "on" look's active flag is also what ShowsOn reads back.
 */
#include "game/ui/TickChoice.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PopupWidgets.h"

namespace farmshop {
namespace {

constexpr glm::vec2 kRowSize{800.0f, 120.0f};
constexpr glm::vec2 kSwitchSize{260.0f, 110.0f};

engine::GameObject& AddLook(engine::RectTransform& parent, const std::string& name,
                            std::string sprite, std::string text) {
    engine::Image& look = AddImage(parent, name, std::move(sprite), kSwitchSize);
    // The look lies over the whole button, so it lets the raycast through and leaves the tap to
    // the button.
    look.SetRaycastTarget(false);
    AddLabel(*look.GetGameObject().GetComponent<engine::RectTransform>(), name + " Text",
             std::move(text), kSwitchSize);
    return look.GetGameObject();
}

}  // namespace

TickChoice& TickChoice::AddRow(engine::RectTransform& parent, const std::string& title) {
    engine::RectTransform& row = AddElement(parent, title, kRowSize);
    AddLabel(row, "Title", title, {440.0f, kRowSize.y}, {-160.0f, 0.0f})
        .SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Button& button = AddButton(row, "Switch", "rounded", kSwitchSize, {260.0f, 0.0f});
    auto& rect = *button.GetGameObject().GetComponent<engine::RectTransform>();
    auto& choice = row.GetGameObject().AddComponent<TickChoice>();
    // Neither look is switched off here: the row shows a definite state only after the first
    // SetButton.
    choice._settings = {.button = button,
                        .onButton = AddLook(rect, "On", "tab_on", "ON"),
                        .offButton = AddLook(rect, "Off", "tab_off", "OFF")};
    return choice;
}

void TickChoice::SetButton(bool state) {
    if (engine::GameObject* on = _settings.onButton.Get()) {
        on->SetActive(state);
    }
    if (engine::GameObject* off = _settings.offButton.Get()) {
        off->SetActive(!state);
    }
}

bool TickChoice::ShowsOn() const {
    const engine::GameObject* on = _settings.onButton.Get();
    // Reads the same flag that SetButton writes. A look that is gone counts as off.
    return on && on->ActiveSelf();
}

}  // namespace farmshop
