/*
 * Sets up the HUD's fade on an existing object: Create adds a canvas group, an animator with its
 * timings, and a hub that refers to the animator, but starts no fade.
 */
#include "game/ui/MainHub.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/FadeVisibilityAnimators.h"

namespace farmshop {

MainHub& MainHub::Create(engine::RectTransform& hud) {
    engine::GameObject& object = hud.GetGameObject();
    object.AddComponent<engine::CanvasGroup>();
    auto& animator = object.AddComponent<CanvasGroupVisibilityAnimator>();
    animator.Configure({.showDuration = 0.4f, .hideDuration = 0.25f});
    auto& hub = object.AddComponent<MainHub>();
    hub._settings.visibilityAnimator = animator;
    return hub;
}

}  // namespace farmshop
