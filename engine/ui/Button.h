#pragma once
// Button: raises ClickEvent when a press and release land on it (a tap, a mouse click, or
// EventSystem::Click from a bot) while it is active, enabled and interactable.
//
//   button.ClickEvent.Subscribe(this, &SettingsButton::OnClicked);
//
// The click lands on the button also when the touch hits one of its children (its label,
// an icon), since the EventSystem looks for the handler from the hit object upward.
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> ClickEvent;

    void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace engine
