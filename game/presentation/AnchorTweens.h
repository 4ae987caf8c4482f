#pragma once
#include <glm/glm.hpp>

#include "engine/motion/Tween.h"

namespace engine {
class RectTransform;
}

namespace farmshop {

// Tweens of a UI element's anchored position, the one value that moves a widget on its canvas
// (a widget's Transform position plays no part in UI placement). Both are bound to the element,
// so they die with it.

// Moves the anchored position to `end`; with SetRelative, `end` is an offset read at the start.
engine::Tween AnchorMove(engine::RectTransform& rect, glm::vec2 end, float duration);
// One hop from `from` to `to`, `height` canvas units above the straight line at its top. The
// tween's ease drives both the travel and the arc, as a world-space jump does.
engine::Tween AnchorJump(engine::RectTransform& rect, glm::vec2 from, glm::vec2 to, float height,
                         float duration);

}  // namespace farmshop
