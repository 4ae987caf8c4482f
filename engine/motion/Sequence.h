#pragma once
// Sequence: a tween that plays other tweens and callbacks on one timeline.
//
//   Sequence s = tweens.CreateSequence();
//   s.AppendCallback([this] { OnShowStarted(); })
//       .Append(tweens.Scale(panel, 1.0f, 0.3f))        // starts at 0
//       .Join(tweens.ToVector(getColour, setColour, white, 0.2f))  // with the scale
//       .AppendInterval(0.5f)
//       .Append(tweens.LocalMove(panel, {0, 1, 0}, 0.2f));  // at 0.8
//
// Append puts a tween (or a callback, or a pause) at the current end; Join at the start of the
// last item added; Insert at a given time; PrependInterval shifts everything later. A nested
// tween counts with its delay and all its loops (an endless one plays once). Each nested tween
// reads its start value when the sequence first reaches it, so chained moves of one transform
// follow on from each other. A looping sequence rewinds its tweens to their start values at
// every cycle and runs its callbacks again. Nested tweens follow the sequence's clock (their own
// update phase and unscaled setting don't apply), and when the target of one of them dies the
// whole sequence dies with it, silently, so its callbacks can't touch what is gone.
//
// Traps: a sequence takes items only until it starts (the next tween update); later additions
// are refused with an error. Appending an empty tween does nothing.
#include "engine/motion/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& Insert(float time, Tween tween);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);

private:
    friend class TweenSystem;
    using Tween::Tween;
};

}  // namespace engine
