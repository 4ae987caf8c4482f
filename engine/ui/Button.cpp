/*
 * Shrinks the button while a press holds it and raises the click event; _restScale is set only
 * between press and release.
 */
#include "engine/ui/Button.h"

#include "engine/core/Transform.h"

namespace engine {

void Button::OnPointerDown(const PointerEventData& /*event*/) {
    // A second press while held is ignored; otherwise the shrunken scale would be recorded as the
    // one to restore.
    if (_restScale || !IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    Transform& transform = GetTransform();
    _restScale = transform.LocalScale();
    transform.SetLocalScale(*_restScale * PressedScale);
}

void Button::OnPointerUp(const PointerEventData& /*event*/) {
    Release();
}

void Button::Release() {
    if (_restScale) {
        GetTransform().SetLocalScale(*_restScale);
        _restScale.reset();
    }
}

void Button::OnPointerClick(const PointerEventData& /*event*/) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        ClickEvent.Raise();
    }
}

}  // namespace engine
