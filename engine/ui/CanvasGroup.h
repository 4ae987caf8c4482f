#pragma once
// CanvasGroup: alpha, interactability and raycast blocking for a whole UI subtree.
//
// Nested groups combine: alphas multiply, interactable and blocks-raycasts are true only if
// every group on the way up says so. A group that ignores parent groups starts afresh. Only
// enabled groups count. A subtree whose groups do not block raycasts is invisible to UI
// raycasts (touches go to what lies below); a non-interactable subtree still catches touches,
// but its buttons, toggles and other selectables refuse them.
//
//   auto& fade = panel.AddComponent<CanvasGroup>();
//   fade.SetAlpha(0.0f);                       // tweens drive this for fades
//   fade.SetBlocksRaycasts(false);
//   bool on = CanvasGroup::Effective(button).interactable;
#include "engine/core/Component.h"

namespace engine {

struct CanvasGroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);  // clamped to 0..1
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    // The state below this group, given the state inherited from above it.
    CanvasGroupState Apply(const CanvasGroupState& inherited) const;
    // The combined state of the enabled groups on the object and its ancestors.
    static CanvasGroupState Effective(const GameObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
