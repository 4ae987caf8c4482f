#pragma once
// Toggle: an on/off switch. A click flips it while it is interactable; SetIsOn changes it from
// code. ValueChangedEvent(isOn) is raised after every change, unless made WithoutNotify.
//
// In a ToggleGroup at most one toggle is on: switching one on switches the others off first
// (each raising its own event). Without AllowSwitchOff the group also keeps one on: switching
// off the only toggle that is on is refused, and a click on it changes nothing.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> ValueChangedEvent;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* Group() const { return _group.Get(); }
    // Leaves the current group (if any) and joins `group` (null: none).
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& event) override;

protected:
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);

    Ref<ToggleGroup> _group;
    bool _isOn = false;
};

}  // namespace engine
