/*
 * Checks when IntervalManager runs callbacks (after a delay, on the next frame, every frame, every
 * second) and what cancelling, throwing and quitting do to them. Tests schedule through static
 * calls, which find the world that has scheduling installed, then step that world by hand in
 * frames of a quarter second, so runs can be counted exactly. Within a frame the every-frame
 * subscribers come before the delayed actions, and these are walked from the last scheduled to the
 * first.
 */
#include "services/core/IntervalManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/services/core/SchedulingFixture.h"
#include "tests/support/AllocationCounter.h"

namespace farmshop {
namespace {

using IntervalManagerTest = SchedulingFixture;

struct Counter {
    int runs = 0;
    void Bump() { ++runs; }
};

struct DelayCase {
    const char* name;
    float delay;
    bool perpetual;
    int frames;  // of a quarter second
    int expectedRuns;
};

TEST_F(IntervalManagerTest, DelayedActionsRunOnTheFramesTheirDelayReaches) {
    // A delay of 1.0 is four frames, so three give no run and twelve still give one. Perpetual at
    // 0.5 runs every second frame: eight frames, four runs.
    const DelayCase cases[] = {
        {"once after a second", 1.0f, false, 3, 0},
        {"once after a second, then not again", 1.0f, false, 12, 1},
        {"next frame only", 0.0f, false, 5, 1},
        {"perpetual without delay: every frame", 0.0f, true, 5, 5},
        {"perpetual every half second", 0.5f, true, 8, 4},
    };
    for (const DelayCase& c : cases) {
        // A world per case: the first case ends with its action still pending, and that action
        // refers to a runs that is gone by the next case.
        engine::World caseWorld;
        InstallScheduling(caseWorld);
        int runs = 0;
        IntervalManager::RunWithDelay([&runs] { ++runs; }, c.delay, c.perpetual);
        for (int i = 0; i < c.frames; ++i) {
            caseWorld.Tick(kFrame);
        }
        EXPECT_EQ(runs, c.expectedRuns) << c.name;
    }
}

TEST_F(IntervalManagerTest, DelayRunsOutOnRealTimeWhileTheTimeScaleIsZero) {
    world.GetTime().SetTimeScale(0.0f);
    int runs = 0;
    IntervalManager::RunWithDelay([&runs] { ++runs; }, 1.0f);
    Frames(3);
    EXPECT_EQ(runs, 0);
    Frames(1);
    EXPECT_EQ(runs, 1);
    Frames(8);
    EXPECT_EQ(runs, 1);
}

TEST_F(IntervalManagerTest, ActionsDueInTheSameFrameRunFromTheLastScheduled) {
    std::vector<char> order;
    IntervalManager::RunWithDelay([&order] { order.push_back('a'); }, 0.5f);
    IntervalManager::NextFrame([&order] { order.push_back('b'); });
    IntervalManager::RunWithDelay([&order] { order.push_back('c'); }, 0.25f);
    Frames(2);
    // Frame one has b and c due and runs c first, as the later one; a follows in frame two.
    EXPECT_EQ(order, (std::vector<char>{'c', 'b', 'a'}));
    EXPECT_EQ(world.FindModule<IntervalManager>()->PendingCount(), 0u);
}

TEST_F(IntervalManagerTest, CancellingAMemberScheduledTwiceCancelsTheLaterOnly) {
    Counter counter;
    IntervalManager::RunWithDelay(&counter, &Counter::Bump, 0.25f);
    IntervalManager::RunWithDelay(&counter, &Counter::Bump, 1.0f);
    // Object and member match both entries, and the latest is taken, the one due after 1.0. The
    // nine frames below reach 2.25, well past it.
    IntervalManager::CancelDelayedAction(&counter, &Counter::Bump);
    Frames(1);
    EXPECT_EQ(counter.runs, 1) << "the earlier one must stay";
    Frames(8);
    EXPECT_EQ(counter.runs, 1);
}

TEST_F(IntervalManagerTest, CancellingByIdLeavesTheOthers) {
    std::vector<char> ran;
    IntervalManager::NextFrame([&ran] { ran.push_back('a'); });
    const auto b = IntervalManager::NextFrame([&ran] { ran.push_back('b'); });
    IntervalManager::NextFrame([&ran] { ran.push_back('c'); });
    IntervalManager::CancelDelayedAction(b);
    IntervalManager::CancelDelayedAction(b);  // already gone: nothing else goes with it
    Frames(1);
    EXPECT_EQ(ran, (std::vector<char>{'c', 'a'}));
}

TEST_F(IntervalManagerTest, ActionsChangingTheListWhileRunningAffectOnlyWhatTheyName) {
    std::vector<std::string> ran;
    Counter counter;
    IntervalManager::RunWithDelay(&counter, &Counter::Bump, 0.0f);  // runs after the one below
    IntervalManager::NextFrame([&ran] { ran.push_back("before"); });
    // Declared ahead of the lambda, which captures it by reference: the id is assigned once
    // RunWithDelay returns, before a frame runs the action.
    IntervalManager::DelayedActionId self;
    self = IntervalManager::RunWithDelay(
        [&] {
            ran.push_back("perpetual");
            // The counter's action is due in this very frame but not reached yet, so the cancel
            // stops it; the action added below waits for the next frame.
            IntervalManager::CancelDelayedAction(&counter, &Counter::Bump);
            IntervalManager::CancelDelayedAction(self);
            IntervalManager::NextFrame([&ran] { ran.push_back("scheduled meanwhile"); });
        },
        0.0f, true);
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"perpetual", "before"}));
    EXPECT_EQ(counter.runs, 0);
    Frames(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"perpetual", "before", "scheduled meanwhile"}));
}

TEST_F(IntervalManagerTest, EverySecondRunsInTheFirstFrameOfEachNewWholeSecond) {
    std::vector<double> at;
    Frames(5);  // to 1.25: second 1 has begun with nobody listening
    const auto id =
        IntervalManager::SubscribeEverySecond([&] { at.push_back(world.GetTime().RealTime()); });
    Frames(7);  // to 3.0
    // Listening began at 1.25, so seconds 2 and 3 are reported and 1 is not. Quarter seconds are
    // exact in binary, so the doubles can be compared for equality.
    EXPECT_EQ(at, (std::vector<double>{2.0, 3.0}));
    IntervalManager::UnsubscribeEverySecond(id);
    Frames(4);
    EXPECT_EQ(at.size(), 2u);
}

TEST_F(IntervalManagerTest, AThrowingCallbackEndsTheFrameAndTheRestRunsNextFrame) {
    engine::LogCapture log;
    int frameRuns = 0;
    bool throwNow = true;
    const auto id = IntervalManager::SubscribeEveryFrame([&] {
        ++frameRuns;
        // exchange clears the flag before the throw, so the call in the second frame succeeds.
        if (std::exchange(throwNow, false)) {
            throw std::runtime_error("handler broke");
        }
    });
    int delayedRuns = 0;
    IntervalManager::NextFrame([&delayedRuns] { ++delayedRuns; });
    Frames(1);
    // The throw came in the every-frame pass, ahead of the delayed actions, so this one waits a
    // frame instead of being lost.
    EXPECT_EQ(delayedRuns, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "IntervalManager: a callback failed, the rest runs next frame: "
                             "handler broke"));
    Frames(1);
    EXPECT_EQ(frameRuns, 2);
    EXPECT_EQ(delayedRuns, 1);
    IntervalManager::UnsubscribeEveryFrame(id);
    Frames(1);
    EXPECT_EQ(frameRuns, 2);
}

TEST_F(IntervalManagerTest, AThrowingDelayedActionStaysDueAndIsCalledAgain) {
    engine::LogCapture log;
    int calls = 0;
    std::vector<char> others;
    IntervalManager::NextFrame([&others] { others.push_back('x'); });  // walked after the thrower
    IntervalManager::NextFrame([&calls] {
        if (++calls == 1) {
            throw std::runtime_error("not ready");
        }
    });
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(others.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // The first of these frames calls the thrower again, which now succeeds and is removed, then
    // reaches x; the other two find nothing, so calls stays at 2.
    Frames(3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(others, std::vector<char>{'x'});
    EXPECT_EQ(world.FindModule<IntervalManager>()->PendingCount(), 0u);
}

TEST_F(IntervalManagerTest, NothingIsScheduledOnceQuittingBegan) {
    world.NotifyQuit();
    int runs = 0;
    // Each refusal shows in the result: an id that tests false, a subscription of 0, a null
    // instance.
    EXPECT_FALSE(IntervalManager::RunWithDelay([&runs] { ++runs; }, 0.0f));
    EXPECT_EQ(IntervalManager::SubscribeEveryFrame([&runs] { ++runs; }), 0u);
    EXPECT_EQ(IntervalManager::Instance(), nullptr);
    Frames(2);
    EXPECT_EQ(runs, 0);
}

// A plain TEST, since the fixture would install scheduling.
TEST(IntervalManagerWithoutInstall, SaysHowToInstallAndDoesNothing) {
    engine::World world;
    engine::LogCapture log;
    int runs = 0;
    EXPECT_FALSE(IntervalManager::NextFrame([&runs] { ++runs; }));
    world.Tick(0.25f);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "IntervalManager used without scheduling installed: call "
                             "InstallScheduling(world) before the first scene loads"));
}

TEST_F(IntervalManagerTest, SteadyFramesAllocateNothing) {
    if (!farmshop::testing::AllocationCountingAvailable()) {
        GTEST_SKIP() << "allocation counting is off under the sanitizers";
    }
    int work = 0;
    IntervalManager::SubscribeEveryFrame([&work] { ++work; });
    IntervalManager::SubscribeEverySecond([&work] { ++work; });
    Counter counter;
    IntervalManager::RunWithDelay(&counter, &Counter::Bump, 0.5f, true);
    std::function<void()> again;
    again = [&again, &work] {
        ++work;
        IntervalManager::NextFrame(again);  // a record back from the pool each frame
    };
    IntervalManager::NextFrame(again);
    // Warm-up to one second, so that each kind of callback has run at least once before the
    // baseline is taken.
    Frames(4);
    const std::size_t before = farmshop::testing::AllocationCount();
    ASSERT_GT(before, 0u) << "the counting operator new is not in use";
    Frames(40);
    EXPECT_EQ(farmshop::testing::AllocationCount() - before, 0u);
    // 44 frames at two frames a run make 22, which also shows that the measured frames did their
    // work.
    EXPECT_EQ(counter.runs, 22);
}

}  // namespace
}  // namespace farmshop
