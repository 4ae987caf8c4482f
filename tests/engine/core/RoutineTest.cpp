/*
 * Starts routines on components, steps a World by fixed frames and compares string logs to see
 * when and in what order they resume. A routine runs inside StartRoutine up to its first wait, and
 * what follows happens during World::Tick. The tests go through waits on time, frames, predicates,
 * handles and child routines, then through routines ended by a handle, by deactivating the owner
 * or by destroying it. RunningCount is checked as well as the log, since a leaked routine could
 * stay silent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {
namespace {

// Waits are expected to end in the first frame that reaches them, so with this step 0.25 s takes
// three frames and 0.3 s takes three as well.
constexpr float kFrame = 0.1f;

class Host : public Component {
public:
    std::vector<std::string> log;

    // The tag is taken by value because the coroutine must own it across the wait; a reference to
    // the caller's temporary would dangle by the time it is logged.
    Routine Seconds(double seconds, std::string tag) {
        co_await WaitForSeconds(seconds);
        log.push_back(tag);
    }
    // Logs before it waits, so "frame0" appears during StartRoutine. Frames(3) logs its last entry
    // in the second tick and ends in the third, when its last wait is over.
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            log.push_back("frame" + std::to_string(i));
            co_await NextFrame();
        }
    }
    Routine Parent() {
        log.push_back("parent-begin");
        co_await Frames(2);
        log.push_back("parent-end");
    }
    Routine RealSeconds(double seconds) {
        co_await WaitForSecondsRealtime(seconds);
        log.push_back("real");
    }
    // The predicate reads the flag through the pointer while waiting, so the bool must outlive the
    // routine's wait.
    Routine Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until");
    }
    Routine AwaitHandle(RoutineHandle other) {
        co_await other;
        log.push_back("after-other");
    }
    // Logs the tag with the frame it resumed in.
    Routine Stamped(double seconds, std::string tag) {
        co_await WaitForSeconds(seconds);
        Stamp(tag);
    }
    // Waits before it logs, unlike Frames, so the first stamp carries the number of the frame
    // after the start.
    Routine Ticks(int count, std::string tag) {
        for (int i = 0; i < count; ++i) {
            co_await NextFrame();
            Stamp(tag);
        }
    }
    void Stamp(const std::string& tag) {
        log.push_back(tag + "@" + std::to_string(GetWorld().GetTime().FrameCount()));
    }
};

// Starts a wait of no time from Update, before the frame's routine phase.
class UpdateStarter : public Host {
protected:
    // The frame count equals 2 during one tick only, so exactly one routine is started.
    void Update() override {
        if (GetWorld().GetTime().FrameCount() == 2) {
            StartRoutine(Stamped(0.0, "zero"));
        }
    }
};

// Writes to a log that outlives it; when destroyed, starts a routine that must never resume.
class Mourner : public Component {
public:
    // The log is held by reference because the test reads it after this component is gone.
    explicit Mourner(std::vector<std::string>& log) : _log(log) {}
    Routine Later(std::string tag) {
        co_await WaitForSeconds(0.2);
        _log.push_back(tag);
    }
    // Adds a level of nesting, so that destruction meets a parent suspended on a child which is
    // itself waiting on a timer.
    Routine Parent(std::string tag) { co_await Later(std::move(tag)); }

protected:
    void OnDestroy() override { StartRoutine(Parent("after-destroy")); }

private:
    std::vector<std::string>& _log;
};

class RoutineTest : public testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
        }
    }
    // The world must be declared first: members are initialised in declaration order, and the two
    // references below are obtained from it.
    World world;
    GameObject& object = world.CreateGameObject("Host");
    Host& host = object.AddComponent<Host>();
};

using Log = std::vector<std::string>;

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitAndThenOncePerFrame) {
    host.StartRoutine(host.Frames(3));
    EXPECT_EQ(host.log, Log{"frame0"});
    Frames(1);
    EXPECT_EQ(host.log, (Log{"frame0", "frame1"}));
    // Two of these five frames finish the routine; the spare ones show that nothing more is logged
    // after it has ended.
    Frames(5);
    EXPECT_EQ(host.log, (Log{"frame0", "frame1", "frame2"}));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, GameSecondsStopWithTimeScaleButRealSecondsDoNot) {
    world.GetTime().SetTimeScale(0.0f);
    host.StartRoutine(host.Seconds(0.25, "game"));
    host.StartRoutine(host.RealSeconds(0.25));
    // Three frames give 0.3 s of real time, enough for the 0.25 s wait, while game time stands
    // still at scale 0.
    Frames(3);
    EXPECT_EQ(host.log, Log{"real"});
    world.GetTime().SetTimeScale(1.0f);
    // The game wait starts counting only now, and needs the same three frames to pass 0.25 s.
    Frames(3);
    EXPECT_EQ(host.log, (Log{"real", "game"}));
}

TEST_F(RoutineTest, WaitsForSecondsOfGameTime) {
    host.StartRoutine(host.Seconds(0.3, "done"));
    Frames(2);
    EXPECT_TRUE(host.log.empty());
    Frames(1);
    EXPECT_EQ(host.log, Log{"done"});
}

TEST_F(RoutineTest, ChildRoutineResumesParentInTheFrameItEnds) {
    host.StartRoutine(host.Parent());
    EXPECT_EQ(host.log, (Log{"parent-begin", "frame0"}));
    Frames(1);
    EXPECT_EQ(host.log, (Log{"parent-begin", "frame0", "frame1"}));
    // The child's second NextFrame is over in this tick. Its loop ends and the parent goes on at
    // once, without losing a frame to the handover.
    Frames(1);
    EXPECT_EQ(host.log, (Log{"parent-begin", "frame0", "frame1", "parent-end"}));
}

TEST_F(RoutineTest, PredicateAndHandleWaits) {
    bool flag = false;
    RoutineHandle waiting = host.StartRoutine(host.Until(&flag));
    host.StartRoutine(host.AwaitHandle(waiting));
    Frames(2);
    EXPECT_TRUE(host.log.empty());
    flag = true;
    // Two frames leave room for the second routine to notice the end of the first one a frame
    // later. The test fixes the order of the entries, not their exact frames.
    Frames(2);
    EXPECT_EQ(host.log, (Log{"until", "after-other"}));
}

TEST_F(RoutineTest, StopByHandleStopsTheChildToo) {
    RoutineHandle handle = host.StartRoutine(host.Parent());
    host.StopRoutine(handle);
    // The handle turns false as soon as the routine is stopped, before any tick.
    EXPECT_FALSE(handle);
    Frames(3);
    EXPECT_EQ(host.log, (Log{"parent-begin", "frame0"}));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheOwnerStopsItsRoutinesButDisablingDoesNot) {
    host.StartRoutine(host.Frames(10));
    host.SetEnabled(false);
    Frames(1);
    // One entry comes from the start and one from the tick that ran while the component was
    // disabled.
    EXPECT_EQ(host.log.size(), 2u);
    object.SetActive(false);
    Frames(2);
    EXPECT_EQ(host.log.size(), 2u);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
    // Activating the object again does not bring back the routines that deactivation ended, so the
    // log stays at two entries.
    object.SetActive(true);
    Frames(1);
    EXPECT_EQ(host.log.size(), 2u);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    host.StartRoutine(host.Frames(10));
    world.Destroy(object);
    Frames(3);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, TimersWakeInTheFrameTheirTimeIsUp) {
    struct Case {
        double seconds;
        std::string frame;
    };
    // Sorted by waking time, so that log entry i belongs to case i. A wait of 0.15 s is not over
    // at 0.1 s in frame 1 and ends at 0.2 s in frame 2.
    const std::vector<Case> cases = {{0.1, "1"}, {0.15, "2"}, {0.3, "3"}, {1.0, "10"}};
    for (const Case& c : cases) {
        host.StartRoutine(host.Stamped(c.seconds, std::to_string(c.seconds)));
    }
    Frames(12);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Stops the test before the lookup below would read past the end of a log that is too
        // short.
        ASSERT_LT(i, host.log.size());
        EXPECT_EQ(host.log[i], std::to_string(cases[i].seconds) + "@" + cases[i].frame);
    }
}

TEST_F(RoutineTest, RoutinesDueInOneFrameResumeInStartOrderWhateverTheyWaitOn) {
    // Waits of 0.29 s and 0.25 s both end in frame 3, at 0.3 s. Within that frame the routines
    // follow their start order, so "late" comes first, then "tick", then "late-too".
    host.StartRoutine(host.Stamped(0.29, "late"));
    host.StartRoutine(host.Ticks(3, "tick"));
    host.StartRoutine(host.Stamped(0.05, "early"));
    host.StartRoutine(host.Stamped(0.25, "late-too"));  // due first, but started last
    Frames(4);
    EXPECT_EQ(host.log, (Log{"tick@1", "early@1", "tick@2", "late@3", "tick@3", "late-too@3"}));
}

TEST(RoutineTimer, WaitOfNoTimeStartedBeforeTheRoutinePhaseResumesNextFrame) {
    World world;
    auto& starter = world.CreateGameObject("Starter").AddComponent<UpdateStarter>();
    for (int i = 0; i < 4; ++i) {
        world.Tick(kFrame);
    }
    // The routine starts during frame 2, and even a wait of 0 s carries it over to frame 3.
    EXPECT_EQ(starter.log, Log{"zero@3"});
}

TEST_F(RoutineTest, RoutineStoppedWhileWaitingNeverResumes) {
    RoutineHandle stopped = host.StartRoutine(host.Stamped(0.2, "stopped"));
    host.StartRoutine(host.Stamped(0.2, "kept"));
    host.StopRoutine(stopped);
    GameObject& other = world.CreateGameObject("Other");
    Host& deactivated = other.AddComponent<Host>();
    deactivated.StartRoutine(deactivated.Stamped(0.2, "deactivated"));
    Frames(1);
    other.SetActive(false);
    other.SetActive(true);  // back before the time is up: the routine is gone for good
    Frames(3);
    EXPECT_EQ(host.log, Log{"kept@2"});
    EXPECT_EQ(deactivated.log, Log{});
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST(RoutineTimer, ObjectDestroyedWhileItsRoutinesWaitIsSafe) {
    World world;
    std::vector<std::string> log;
    GameObject& object = world.CreateGameObject("Mourner");
    auto& mourner = object.AddComponent<Mourner>(log);
    mourner.StartRoutine(mourner.Parent("waiting"));
    // Destroyed at the end of the frame; its OnDestroy starts one more routine on the way out.
    world.Destroy(object);
    for (int i = 0; i < 5; ++i) {
        world.Tick(kFrame);
    }
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, InactiveOwnerCannotStartRoutines) {
    object.SetActive(false);
    // The handle is false and "frame0" is missing from the log: a refused routine does not run
    // even the part before its first wait.
    EXPECT_FALSE(host.StartRoutine(host.Frames(1)));
    EXPECT_TRUE(host.log.empty());
}

}  // namespace
}  // namespace engine
