/*
 * Gives a frame pacer invented moments and checks the deadline it sets for the next frame. Nothing
 * sleeps or reads the real clock: BeginFrame is told the time, and NextFrame answers from that,
 * the focus and the vsync setting.
 */
#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

constexpr Clock::duration kSecond = std::chrono::seconds(1);
constexpr Clock::duration kFocused = kSecond / FramePacer::kFocusedFps;
constexpr Clock::duration kUnfocused = kSecond / FramePacer::kUnfocusedFps;

// An arbitrary moment well past the clock's epoch, as a running machine's clock is.
const Clock::time_point kStart = Clock::time_point{} + std::chrono::hours(5);

TEST(FramePacer, PicksTheIntervalFromFocusAndVsync) {
    struct Case {
        bool focused;
        bool vsync;
        Clock::duration interval;
    };
    // Vsync replaces the pacer's interval just while focused; an unfocused window keeps the slow
    // rate either way.
    const Case cases[] = {
        {true, false, kFocused},
        {true, true, Clock::duration::zero()},
        {false, false, kUnfocused},
        {false, true, kUnfocused},
    };
    for (const Case& c : cases) {
        FramePacer pacer(c.vsync);
        pacer.SetFocused(c.focused);
        pacer.BeginFrame(kStart);
        EXPECT_EQ(pacer.Interval(), c.interval) << "focused " << c.focused << ", vsync " << c.vsync;
        EXPECT_EQ(pacer.NextFrame(), kStart + c.interval)
            << "focused " << c.focused << ", vsync " << c.vsync;
    }
}

TEST(FramePacer, DueAtOnceBeforeTheFirstFrame) {
    const FramePacer pacer(false);
    EXPECT_LE(pacer.NextFrame(), kStart);
}

// Every frame begins 2 ms late, yet the deadlines stay at whole intervals from the start: after
// frame 3 the next is due at 4 intervals, with no 6 ms of lateness added.
TEST(FramePacer, KeepsTheCadenceWhenFramesBeginALittleLate) {
    FramePacer pacer(false);
    pacer.BeginFrame(kStart);
    for (int frame = 1; frame <= 3; ++frame) {
        pacer.BeginFrame(pacer.NextFrame() + milliseconds(2));
        EXPECT_EQ(pacer.NextFrame(), kStart + (frame + 1) * kFocused) << "frame " << frame;
    }
}

TEST(FramePacer, StartsAFreshCadenceAfterAStallInsteadOfCatchingUp) {
    FramePacer pacer(false);
    pacer.BeginFrame(kStart);
    // Past the third deadline by 1 ms. The next frame is due a full interval after this moment, so
    // the missed ones are not made up in a burst.
    const Clock::time_point late = kStart + 3 * kFocused + milliseconds(1);
    pacer.BeginFrame(late);
    EXPECT_EQ(pacer.NextFrame(), late + kFocused);
}

// A change of focus measures the new interval from the start of the last frame, not from the
// moment of the change, and repeating the same state does not push the deadline back.
TEST(FramePacer, SlowsWhenFocusGoesAndComesBackAtOnceWhenItReturns) {
    FramePacer pacer(false);
    pacer.BeginFrame(kStart);
    pacer.SetFocused(false);
    EXPECT_EQ(pacer.NextFrame(), kStart + kUnfocused);
    pacer.SetFocused(false);
    EXPECT_EQ(pacer.NextFrame(), kStart + kUnfocused);
    pacer.SetFocused(true);
    EXPECT_EQ(pacer.NextFrame(), kStart + kFocused);
}

TEST(FramePacer, LeavesFocusedFramesToTheVsync) {
    FramePacer pacer(true);
    for (int frame = 0; frame < 3; ++frame) {
        const Clock::time_point now = kStart + frame * milliseconds(3);
        pacer.BeginFrame(now);
        EXPECT_EQ(pacer.NextFrame(), now);
    }
}

}  // namespace
}  // namespace engine
