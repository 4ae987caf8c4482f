/*
 * All changes of state go through Set, which asks the group before switching off and has it switch
 * the other members off after switching on.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) {
        old->Unregister(*this);
    }
    _group = group;
    if (group) {
        group->Register(*this);
        if (_isOn) {
            group->NotifyToggleOn(*this, true);
        }
    }
}

void Toggle::OnPointerClick(const PointerEventData& /*event*/) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!_isOn);
    }
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = _group.Get()) {
        group->Unregister(*this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == _isOn) {
        return;
    }
    ToggleGroup* group = _group.Get();
    if (!on && group && !group->AllowSwitchOff() && !group->AnyOtherOn(*this)) {
        return;
    }
    // Stored before the group is told, so the member being switched off in turn finds another one
    // on and is not refused.
    _isOn = on;
    if (on && group) {
        group->NotifyToggleOn(*this, notify);
    }
    if (notify) {
        ValueChangedEvent.Raise(_isOn);
    }
}

}  // namespace engine
