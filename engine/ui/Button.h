#pragma once
// Button: raises ClickEvent when a press and release land on it (a tap, a mouse click, or
// EventSystem::Click from a bot) while it is active, enabled and interactable.
//
//   button.ClickEvent.Subscribe(this, &SettingsButton::OnClicked);
//
// The click lands on the button also when the touch hits one of its children (its label,
// an icon), since the EventSystem looks for the handler from the hit object upward. While a
// finger holds an interactable button it shrinks a little, so the press is felt before the
// release; it takes back the scale it had when the press began.
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    static constexpr float PressedScale = 0.92f;

    Event<> ClickEvent;

    bool Pressed() const { return _restScale.has_value(); }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;

protected:
    void OnDisable() override { Release(); }

private:
    void Release();

    std::optional<glm::vec3> _restScale;
};

}  // namespace engine
