#pragma once
// FramePacer: when the window's next frame is due. The front end tells it when each frame
// begins and whether the window has focus, and sleeps until NextFrame(); the pacer reads no
// clock itself, so a test walks it through made-up times.
//
//   FramePacer pacer(window.Vsync());
//   pacer.SetFocused(focused);
//   if (Clock::now() >= pacer.NextFrame()) { pacer.BeginFrame(Clock::now()); ... draw ... }
//
// Focused, frames come kFocusedFps times a second, or as the swap lets them where it waits for
// the display's vsync. Unfocused, kUnfocusedFps times a second whatever the display, as a phone
// game does in the background. Deadlines follow one another by the interval, so waking a little
// late does not lower the rate; a frame that begins after its successor was due (a slow frame, a
// stall) starts a fresh cadence from itself instead of catching up with a burst. A change of
// focus restarts the cadence from the last frame, so regaining focus does not wait out the slow
// interval.
//
// Traps: a swap that claims vsync but returns at once goes unpaced while focused; Window::Vsync
// says only whether the swap interval could be set.
#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kFocusedFps = 60;
    static constexpr int kUnfocusedFps = 10;

    explicit FramePacer(bool vsync) : _vsync(vsync) {}

    // Between the starts of two frames; zero where the swap waits for the display.
    Clock::duration Interval() const;
    Clock::time_point NextFrame() const { return _next; }
    void SetFocused(bool focused);
    void BeginFrame(Clock::time_point now);

private:
    bool _vsync;
    bool _focused = true;  // a window that never hears of focus is the one being played
    Clock::time_point _begun{};
    Clock::time_point _next{};  // the clock's epoch: the first frame is due at once
};

}  // namespace engine
