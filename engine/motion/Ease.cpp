/*
 * Turns a linear progress value into an eased one by picking a Tweeny curve. Evaluate clamps the
 * progress first and then dispatches on the enum, so the curves work on 0 to 1. Each Tweeny call
 * passes the progress, then 0 and 1 as start and end values, which makes the result a plain
 * fraction the caller can scale to its own range. The exponential curves go through local wrappers
 * that fix their end points. Nothing here keeps state.
 */
#include "engine/motion/Ease.h"

#include <tweeny/easing.h>

namespace engine {
namespace {

using E = tweeny::easing;

// Tweeny's exponential curves stop 2^-10 short of their end points; these pin them.
float InExpo(float t) {
    // Only the start needs pinning, because 2^(10(t - 1)) is exactly 1 at t = 1.
    return t <= 0.0f ? 0.0f : E::exponentialInEasing::run(t, 0.0f, 1.0f);
}
float OutExpo(float t) {
    // The mirror case: this curve is exact at 0 and falls short at 1.
    return t >= 1.0f ? 1.0f : E::exponentialOutEasing::run(t, 0.0f, 1.0f);
}
float InOutExpo(float t) {
    // Both ends are pinned here, since this curve begins like the in curve and finishes like the
    // out curve.
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    return E::exponentialInOutEasing::run(t, 0.0f, 1.0f);
}

}  // namespace

// With t = 0.5, InQuad gives 0.25 and OutQuad gives 0.75. Only the input is clamped; the result is
// passed on as it is, so that the back and elastic curves can overshoot.
float Evaluate(Ease ease, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    // There is no default case, so compilers that check enum switches can point out a newly added
    // curve that has no branch here.
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return E::sinusoidalInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return E::sinusoidalOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return E::sinusoidalInOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InQuad:
            return E::quadraticInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return E::quadraticOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return E::quadraticInOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return E::cubicInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return E::cubicOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return E::cubicInOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InQuart:
            return E::quarticInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutQuart:
            return E::quarticOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutQuart:
            return E::quarticInOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InQuint:
            return E::quinticInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutQuint:
            return E::quinticOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutQuint:
            return E::quinticInOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return OutExpo(t);
        case Ease::InOutExpo:
            return InOutExpo(t);
        case Ease::InCirc:
            return E::circularInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutCirc:
            return E::circularOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutCirc:
            return E::circularInOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InBack:
            return E::backInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return E::backOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutBack:
            return E::backInOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InElastic:
            return E::elasticInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutElastic:
            return E::elasticOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutElastic:
            return E::elasticInOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InBounce:
            return E::bounceInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return E::bounceOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutBounce:
            return E::bounceInOutEasing::run(t, 0.0f, 1.0f);
    }
    // Reached only when ease holds a value outside the enumerators; the clamped progress then
    // comes back as linear motion.
    return t;
}

}  // namespace engine
