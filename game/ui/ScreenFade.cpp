/*
 * Assembles the veil on a single object: a stretched dark image, a canvas group, an animator that
 * fades in and out over 0.2 seconds, and the ScreenFade component that hands this animator to
 * panels.
 */
#include "game/ui/ScreenFade.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/FadeVisibilityAnimators.h"
#include "game/ui/PopupWidgets.h"

namespace farmshop {
namespace {

constexpr glm::vec4 kVeil{0.02f, 0.04f, 0.08f, 0.6f};

}  // namespace

ScreenFade& ScreenFade::Create(engine::RectTransform& screen) {
    engine::Image& veil = AddImage(screen, "ScreenFade", "square", {0.0f, 0.0f});
    veil.SetColor(kVeil);
    engine::RectTransform& rect = RectOf(veil);
    StretchOverParent(rect);
    engine::GameObject& object = rect.GetGameObject();
    object.AddComponent<engine::CanvasGroup>();
    auto& animator = object.AddComponent<CanvasGroupVisibilityAnimator>();
    animator.Configure({.showDuration = 0.2f, .hideDuration = 0.2f});
    auto& fade = object.AddComponent<ScreenFade>();
    fade._settings.visibilityAnimator = animator;
    // Switched off last, once everything is attached; left active, the veil would darken the
    // screen before a panel asked for it.
    object.SetActive(false);
    return fade;
}

}  // namespace farmshop
