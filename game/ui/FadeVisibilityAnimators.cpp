/*
 * Supplies the fades for two visibility animators, one working on a canvas group and one on a
 * single graphic. Initialize finds the target, keeps it and makes it transparent; InternalShow and
 * InternalHide then return a tween on that target, so Initialize has to run before them.
 */
#include "game/ui/FadeVisibilityAnimators.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiTweens.h"

namespace farmshop {

void CanvasGroupVisibilityAnimator::Initialize() {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(0.0f);
    } else {
        engine::Log::Error("'{}' fades by its canvas group but has none; add a CanvasGroup to it",
                           GetGameObject().Name());
    }
}

engine::Tween CanvasGroupVisibilityAnimator::InternalShow() {
    engine::CanvasGroup* group = _canvasGroup.Get();
    // With no group there is nothing to fade, and the caller gets an empty tween.
    return group ? engine::Fade(*group, 1.0f, _settings.showDuration) : engine::Tween{};
}

engine::Tween CanvasGroupVisibilityAnimator::InternalHide() {
    engine::CanvasGroup* group = _canvasGroup.Get();
    return group ? engine::Fade(*group, 0.0f, _settings.hideDuration) : engine::Tween{};
}

void FadeVisibilityAnimator::Initialize() {
    _graphic = GetComponent<engine::Graphic>();
    if (engine::Graphic* graphic = _graphic.Get()) {
        // Read before the alpha is set to 0: a graphic drawn at 0.6 then fades back to 0.6, not to
        // 1. Running this again on a hidden graphic would store 0 as the alpha to return to.
        _startAlpha = graphic->Alpha();
        graphic->SetAlpha(0.0f);
    } else {
        engine::Log::Error("'{}' fades its graphic but has none; add an Image or a Label to it",
                           GetGameObject().Name());
    }
}

engine::Tween FadeVisibilityAnimator::InternalShow() {
    engine::Graphic* graphic = _graphic.Get();
    return graphic ? engine::Fade(*graphic, _startAlpha, _settings.showDuration) : engine::Tween{};
}

engine::Tween FadeVisibilityAnimator::InternalHide() {
    engine::Graphic* graphic = _graphic.Get();
    return graphic ? engine::Fade(*graphic, 0.0f, _settings.hideDuration) : engine::Tween{};
}

}  // namespace farmshop
