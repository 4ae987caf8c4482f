#pragma once
// ToggleGroup: keeps at most one of its toggles on (see Toggle). Toggles join with
// Toggle::SetGroup. The group holds them by weak handle: a destroyed toggle leaves the group,
// and a destroyed group reads as none on its toggles.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }
    bool AnyTogglesOn() const;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(const Toggle& toggle);
    // Switches every other member off, raising their events if `notify`.
    void NotifyToggleOn(const Toggle& toggle, bool notify);
    bool AnyOtherOn(const Toggle& toggle) const;

    std::vector<Ref<Toggle>> _toggles;
    bool _allowSwitchOff = false;
};

}  // namespace engine
