#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

class Host : public Component {
public:
    std::vector<std::string> log;

    Routine Seconds(double seconds, std::string tag) {
        co_await WaitForSeconds(seconds);
        log.push_back(tag);
    }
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
    Routine Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until");
    }
    Routine AwaitHandle(RoutineHandle other) {
        co_await other;
        log.push_back("after-other");
    }
};

class RoutineTest : public testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
        }
    }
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
    Frames(5);
    EXPECT_EQ(host.log, (Log{"frame0", "frame1", "frame2"}));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, GameSecondsStopWithTimeScaleButRealSecondsDoNot) {
    world.GetTime().SetTimeScale(0.0f);
    host.StartRoutine(host.Seconds(0.25, "game"));
    host.StartRoutine(host.RealSeconds(0.25));
    Frames(3);
    EXPECT_EQ(host.log, Log{"real"});
    world.GetTime().SetTimeScale(1.0f);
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
    Frames(2);
    EXPECT_EQ(host.log, (Log{"until", "after-other"}));
}

TEST_F(RoutineTest, StopByHandleStopsTheChildToo) {
    RoutineHandle handle = host.StartRoutine(host.Parent());
    host.StopRoutine(handle);
    EXPECT_FALSE(handle);
    Frames(3);
    EXPECT_EQ(host.log, (Log{"parent-begin", "frame0"}));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheOwnerStopsItsRoutinesButDisablingDoesNot) {
    host.StartRoutine(host.Frames(10));
    host.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(host.log.size(), 2u);
    object.SetActive(false);
    Frames(2);
    EXPECT_EQ(host.log.size(), 2u);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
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

TEST_F(RoutineTest, InactiveOwnerCannotStartRoutines) {
    object.SetActive(false);
    EXPECT_FALSE(host.StartRoutine(host.Frames(1)));
    EXPECT_TRUE(host.log.empty());
}

}  // namespace
}  // namespace engine
