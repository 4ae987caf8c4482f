#pragma once
// Selectable: the base of widgets a player operates (Button, Toggle). It answers one question,
// IsInteractable: its own flag and every enabled canvas group above it agree. Widgets check it
// when a click arrives, so a disabled button still catches the touch (nothing behind it gets
// it) but does nothing. Navigable says whether a gamepad's focus may rest on it
// (FocusNavigation.h); a full-screen background button is not somewhere to rest.
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

class Selectable : public Component {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool Navigable() const { return _navigable; }
    void SetNavigable(bool navigable) { _navigable = navigable; }
    bool IsInteractable() const {
        return _interactable && CanvasGroup::Effective(GetGameObject()).interactable;
    }

protected:
    Selectable() = default;

private:
    bool _interactable = true;
    bool _navigable = true;
};

}  // namespace engine
