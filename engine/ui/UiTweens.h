#pragma once
// UiTweens: fades of the UI's alpha values on the world's TweenSystem.
//
//   Fade(canvasGroup, 0.0f, 0.3f).SetEase(Ease::InQuad);   // a whole panel
//   Fade(image, 1.0f, 0.2f);                               // one graphic's colour alpha
//
// Each reads its start alpha when it starts and is bound to what it fades, so it dies with the
// component (a sequence holding it dies too) and TweenSystem::Kill(component) stops it. A canvas
// group's alpha is clamped to 0..1; a graphic's is written as eased, so back and elastic eases
// may carry it past its end points for a moment.
#include "engine/motion/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;

Tween Fade(CanvasGroup& group, float alpha, float duration);
Tween Fade(Graphic& graphic, float alpha, float duration);

}  // namespace engine
