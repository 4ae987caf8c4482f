/*
 * Keeps a single deadline, which each frame that begins moves on by the current interval.
 */
#include "engine/platform/FramePacer.h"

namespace engine {

FramePacer::Clock::duration FramePacer::Interval() const {
    if (_focused && _vsync) {
        return Clock::duration::zero();
    }
    const Clock::duration second = std::chrono::seconds(1);
    return second / (_focused ? kFocusedFps : kUnfocusedFps);
}

void FramePacer::SetFocused(bool focused) {
    if (focused == _focused) {
        return;
    }
    _focused = focused;
    _next = _begun + Interval();
}

void FramePacer::BeginFrame(Clock::time_point now) {
    _begun = now;
    _next += Interval();
    // At 60 a second, a frame due at 100 ms that begins at 103 leaves the next due at 116.7; one
    // that begins at 120 moves it to 136.7.
    if (_next <= now) {
        _next = now + Interval();
    }
}

}  // namespace engine
