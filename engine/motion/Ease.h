#pragma once
// Easing curves: how a tween's progress maps to its value over time.
//
//   float eased = Evaluate(Ease::OutBack, 0.5f);   // progress 0..1 in, eased fraction out
//
// Every curve maps 0 to 0 and 1 to 1. Back and elastic curves leave [0, 1] on the way (they
// overshoot), so a value eased with them may briefly pass its end points. kDefaultEase (OutQuad,
// fast at first and settling on the target) is what a tween uses unless told otherwise.
// Progress outside [0, 1] is clamped.
#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float progress);

}  // namespace engine
