/*
 * Turns a finger position into a direction no longer than 1; Drag and Reset both end in Output,
 * which stores it, moves the handle and raises the event.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Joystick::SetDeadZone(float deadZone) {
    _deadZone = std::clamp(deadZone, 0.0f, 1.0f);
}

void Joystick::Drag(glm::vec2 screenPosition) {
    const auto* base = GetComponent<RectTransform>();
    const Rect screen = base ? base->ScreenRect() : Rect{};
    if (screen.width <= 0.0f || screen.height <= 0.0f) {
        Log::Error("Joystick on '{}' needs a RectTransform with a non-empty rectangle",
                   GetGameObject().Name());
        return;
    }
    // Each axis is divided by its own half size: on a base 200 wide, 50 pixels right of centre
    // gives x = 0.5.
    glm::vec2 direction = (screenPosition - screen.Center()) / (screen.Size() * 0.5f);
    const float length = glm::length(direction);
    if (length <= _deadZone) {
        direction = glm::vec2(0.0f);
    } else if (length > 1.0f) {
        direction /= length;
    }
    // The handle is placed in local units, so the local size is used here, not the screen size.
    Output(direction, base->LocalRect().Size() * 0.5f);
}

void Joystick::Reset() {
    Output(glm::vec2(0.0f), glm::vec2(0.0f));
}

void Joystick::Output(glm::vec2 direction, glm::vec2 halfSize) {
    _direction = direction;
    if (RectTransform* handle = _handle.Get()) {
        handle->SetAnchoredPosition(direction * halfSize * _handleRange);
    }
    // Raised last, so a listener that reads Direction() gets the new value.
    OutputEvent.Raise(direction);
}

}  // namespace engine
