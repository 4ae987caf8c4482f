#pragma once
// Tween: a weak handle to one running animation of the world's TweenSystem.
//
//   Tween t = tweens.LocalMove(transform, {0, 2, 0}, 0.3f)
//                 .SetEase(Ease::OutBack)
//                 .SetDelay(0.1f)
//                 .OnComplete([this] { Land(); });
//   co_await t.WaitForCompletion();     // inside a Routine: resumes once it completed or died
//   t.Kill();                           // stops where it stands; Kill(true) jumps to the end
//
// A tween starts by itself in the next tween update (the Update phase unless SetUpdatePhase says
// LateUpdate) and reads its start value then, after its delay, so settings made right after
// creation apply. It is killed when it completes, when Kill is called, or when its target dies
// (then silently: no callback runs, since it could touch the dead object). A default Tween is
// empty: every call on it does nothing and IsActive() is false.
//
// Loops: SetLoops(n) plays n cycles, -1 forever; Restart jumps back to the start each cycle,
// Yoyo plays every other cycle backwards (sequences always restart). OnComplete runs once, after
// the last cycle; an endless tween never completes, and Complete() leaves it alone. Completing a
// sequence runs the callbacks it passes on its way to the end.
// SetSpeedBased() reads the duration as units per second over the distance to cover (degrees
// for rotations).
//
// Traps: a handle must not be used after its world is gone. A tween whose value setter reaches
// an object must be bound to it with SetTarget, or the setter can outlive it. Tweens appended to
// a Sequence are driven by it: configure them before appending; Kill and Complete on them are
// refused.
#include <cstdint>
#include <functional>

#include "engine/core/Routine.h"
#include "engine/core/SlotPool.h"
#include "engine/motion/Ease.h"

namespace engine {

class Object;
class TweenSystem;
struct TweenRecord;

using TweenId = SlotId<TweenRecord>;

enum class LoopType : std::uint8_t { Restart, Yoyo };
enum class TweenPhase : std::uint8_t { Update, LateUpdate };
// Fast turns each Euler axis the short way round; FastBeyond360 goes exactly to the angles
// given, past a full turn if asked.
enum class RotateMode : std::uint8_t { Fast, FastBeyond360 };

class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    // Active and not yet complete (a nested tween stays active until its sequence ends).
    bool IsPlaying() const;
    // One cycle, in seconds (for speed-based tweens once they started); 0 when empty.
    float Duration() const;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetSpeedBased(bool speedBased = true);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Unscaled time keeps running while the world's time scale is 0 (paused game, popups).
    Tween& SetUnscaledTime(bool unscaled = true);
    Tween& SetUpdatePhase(TweenPhase phase);
    // Binds the tween to an object: it dies with it, and TweenSystem::Kill(object) finds it.
    Tween& SetTarget(const Object& target);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Jumps to the end (of the last cycle), runs OnComplete and kills the tween.
    void Complete();
    void Kill(bool complete = false);

    WaitAwaiter WaitForCompletion() const;

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenSystem;
    Tween(TweenSystem* system, TweenId id) : _system(system), _id(id) {}
    TweenRecord* Record() const;

    TweenSystem* _system = nullptr;
    TweenId _id;
};

}  // namespace engine
