/*
 * Holds the member list and answers what Toggle::Set asks before it accepts a change; handles of
 * destroyed toggles are skipped on reading and dropped at the next Unregister.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle& toggle) {
    _toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(const Toggle& toggle) {
    std::erase_if(_toggles, [&toggle](const Ref<Toggle>& member) {
        return !member || member.Get() == &toggle;
    });
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::ranges::any_of(_toggles,
                               [](const Ref<Toggle>& member) { return member && member->IsOn(); });
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
    return std::ranges::any_of(_toggles, [&toggle](const Ref<Toggle>& member) {
        return member && member.Get() != &toggle && member->IsOn();
    });
}

// The toggle passed in must already read as on, or Set would refuse to switch off the last other
// member while AllowSwitchOff is false.
void ToggleGroup::NotifyToggleOn(const Toggle& toggle, bool notify) {
    // A copy: an event handler may move toggles between groups.
    const std::vector<Ref<Toggle>> members = _toggles;
    for (const Ref<Toggle>& member : members) {
        Toggle* other = member.Get();
        if (other && other != &toggle) {
            other->Set(false, notify);
        }
    }
}

}  // namespace engine
