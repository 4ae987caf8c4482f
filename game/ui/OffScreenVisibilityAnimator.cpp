/*
 * Turns the laid-out position of an element into two stored points and lets show and hide tween
 * between them. Initialize must run first: it finds the rectangle, computes both points and parks
 * the element outside. The points are computed only there, and both tweens take their duration and
 * ease through the accessibility options.
 */
#include "game/ui/OffScreenVisibilityAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "game/presentation/AnchorTweens.h"
#include "game/session/AccessibilityOptions.h"

namespace farmshop {
namespace {

// True when the anchors meet on this axis and lie on the given edge; a stretched element has
// differing anchors there and fails.
bool AnchoredAt(glm::vec2 min, glm::vec2 max, int axis, float edge) {
    return engine::Approximately(min[axis], max[axis]) && engine::Approximately(min[axis], edge);
}

}  // namespace

void OffScreenVisibilityAnimator::Initialize() {
    _ownRectTransform = GetComponent<engine::RectTransform>();
    engine::RectTransform* rect = _ownRectTransform.Get();
    if (!rect) {
        engine::Log::Error("'{}' slides off screen but has no RectTransform; add one to it",
                           GetGameObject().Name());
        return;
    }
    // The order matters: OutsideOf reads _insidePosition, and the laid-out place has to be saved
    // before the element is moved away from it.
    _insidePosition = rect->AnchoredPosition();
    _outsidePosition = OutsideOf(*rect);
    rect->SetAnchoredPosition(_outsidePosition);
}

glm::vec2 OffScreenVisibilityAnimator::OutsideOf(const engine::RectTransform& rect) const {
    const engine::Screen& screen = GetWorld().GetScreen();
    const glm::vec2 margin(static_cast<float>(screen.width) - screen.safeArea.width,
                           static_cast<float>(screen.height) - screen.safeArea.height);
    const glm::vec2 min = rect.AnchorMin();
    const glm::vec2 max = rect.AnchorMax();
    const glm::vec2 inside = _insidePosition;
    // With x = 40 on a screen 2400 wide whose safe area is 2300, the margin is 100 and the outside
    // x is -40 - 100 = -140. On the right edge x = -40 gives 100 + 40 = 140.
    if (AnchoredAt(min, max, 0, 0.0f)) {
        return {-inside.x - margin.x, inside.y};
    }
    if (AnchoredAt(min, max, 0, 1.0f)) {
        return {margin.x - inside.x, inside.y};
    }
    if (AnchoredAt(min, max, 1, 0.0f)) {
        return {inside.x, -inside.y - margin.y};
    }
    if (AnchoredAt(min, max, 1, 1.0f)) {
        return {inside.x, margin.y - inside.y};
    }
    return _settings.outsidePosition;
}

engine::Tween OffScreenVisibilityAnimator::InternalShow() {
    engine::RectTransform* rect = _ownRectTransform.Get();
    const AccessibilityOptions& options = AccessibilityOptions::Of(*this);
    return rect ? AnchorMove(*rect, _insidePosition, options.MotionSeconds(_settings.showDuration))
                      .SetEase(options.MotionEase(engine::Ease::OutBack))
                : engine::Tween{};
}

engine::Tween OffScreenVisibilityAnimator::InternalHide() {
    engine::RectTransform* rect = _ownRectTransform.Get();
    const AccessibilityOptions& options = AccessibilityOptions::Of(*this);
    return rect ? AnchorMove(*rect, _outsidePosition, options.MotionSeconds(_settings.hideDuration))
                      .SetEase(options.MotionEase(engine::Ease::InBack))
                : engine::Tween{};
}

}  // namespace farmshop
