/*
 * Builds tweens that write an element's anchored position, either as a plain move or as a hop
 * computed from a single progress value.
 */
#include "game/presentation/AnchorTweens.h"

#include "engine/motion/Ease.h"
#include "engine/motion/TweenSystem.h"
#include "engine/ui/RectTransform.h"

namespace farmshop {
namespace {

// Height share of a single hop at eased progress s: up fast, down the same way.
float HopArc(float s) {
    // A triangle wave: s of 0.25 and 0.75 both give 0.5, which OutQuad raises to 0.75 of the
    // height, while s of 0.5 gives the full 1.
    const float rising = s < 0.5f ? 2.0f * s : 2.0f - 2.0f * s;
    return engine::Evaluate(engine::Ease::OutQuad, rising);
}

}  // namespace

engine::Tween AnchorMove(engine::RectTransform& rect, glm::vec2 end, float duration) {
    engine::RectTransform* target = &rect;
    // The position has two components but the tween carries four, so z and w are zero padding that
    // the setter drops.
    return engine::TweenSystem::Of(rect)
        .ToVector([target] { return glm::vec4(target->AnchoredPosition(), 0.0f, 0.0f); },
                  [target](glm::vec4 value) {
                      target->SetAnchoredPosition({value.x, value.y});
                  },
                  glm::vec4(end, 0.0f, 0.0f), duration)
        .SetTarget(rect);
}

engine::Tween AnchorJump(engine::RectTransform& rect, glm::vec2 from, glm::vec2 to, float height,
                         float duration) {
    engine::RectTransform* target = &rect;
    return engine::TweenSystem::Of(rect)
        .ToFloat([] { return 0.0f; },
                 [target, from, to, height](float s) {
                     // The lift is zero at s of 0 and 1, so the hop begins at from and lands on
                     // to.
                     const glm::vec2 lift(0.0f, height * HopArc(s));
                     target->SetAnchoredPosition(glm::mix(from, to, s) + lift);
                 },
                 1.0f, duration)
        .SetTarget(rect);
}

}  // namespace farmshop
