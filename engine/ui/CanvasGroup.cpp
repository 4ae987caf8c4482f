/*
 * Folds the groups on an object and its ancestors into one state. Effective climbs by recursion
 * and calls Apply on the way back down; nothing is cached, so each call walks the chain again.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

const CanvasGroup* EnabledGroupOn(const GameObject& object) {
    const auto* group = object.GetComponent<CanvasGroup>();
    return group && group->Enabled() ? group : nullptr;
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

CanvasGroupState CanvasGroup::Apply(const CanvasGroupState& inherited) const {
    const CanvasGroupState base = _ignoreParentGroups ? CanvasGroupState{} : inherited;
    return {base.alpha * _alpha, base.interactable && _interactable,
            base.blocksRaycasts && _blocksRaycasts};
}

CanvasGroupState CanvasGroup::Effective(const GameObject& object) {
    const CanvasGroup* group = EnabledGroupOn(object);
    // Apply would discard the inherited state anyway, so the climb can stop here.
    if (group && group->_ignoreParentGroups) {
        return group->Apply({});
    }
    const Transform* parent = object.GetTransform().Parent();
    const CanvasGroupState inherited =
        parent ? Effective(parent->GetGameObject()) : CanvasGroupState{};
    // Alpha 0.5 under 0.5 gives 0.25; an object without an enabled group passes the inherited
    // state on.
    return group ? group->Apply(inherited) : inherited;
}

}  // namespace engine
