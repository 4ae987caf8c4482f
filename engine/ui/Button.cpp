#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& /*event*/) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        ClickEvent.Raise();
    }
}

}  // namespace engine
