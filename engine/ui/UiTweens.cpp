/*
 * Both overloads build a float tween that reads and writes alpha through the component's own
 * accessors. The lambdas capture a raw pointer, so SetTarget is needed to tie the tween to the
 * component's lifetime.
 */
#include "engine/ui/UiTweens.h"

#include "engine/motion/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* target = &group;
    return TweenSystem::Of(group)
        .ToFloat([target] { return target->Alpha(); },
                 [target](float value) { target->SetAlpha(value); }, alpha, duration)
        .SetTarget(group);
}

Tween Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* target = &graphic;
    return TweenSystem::Of(graphic)
        .ToFloat([target] { return target->Alpha(); },
                 [target](float value) { target->SetAlpha(value); }, alpha, duration)
        .SetTarget(graphic);
}

}  // namespace engine
