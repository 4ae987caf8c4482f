// The scheduling facilities as the game installs them, before its farm scene first loads.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "services/core/IntervalManager.h"
#include "services/core/RoutineManager.h"
#include "services/core/Scheduling.h"
#include "tests/game/scene/FarmSceneTest.h"

namespace farmshop {
namespace {

// Installs the scheduling into the world before the farm loads, so the scene finds it in place.
class SchedulingSceneTest : public FarmSceneTest {
protected:
    void BeforeLoad(engine::World& target) override { InstallScheduling(target); }
};

// Counts before it first waits, so starting it already adds one. It never ends and keeps a
// reference, so the counter must outlive it.
engine::Routine CountFrames(int& frames) {
    while (true) {
        ++frames;
        co_await engine::NextFrame();
    }
}

TEST_F(SchedulingSceneTest, FacilitiesKeepWorkingAcrossAReloadOfTheFarmUntilQuit) {
    StartSession();
    int perpetualRuns = 0;
    IntervalManager::RunWithDelay([&perpetualRuns] { ++perpetualRuns; }, 0.0f, true);
    int routineFrames = 0;
    ASSERT_TRUE(RoutineManager::StartRoutine(CountFrames(routineFrames)));
    engine::GameObject* intervals = world->Find(IntervalManager::ObjectName);
    engine::GameObject* routines = world->Find(RoutineManager::ObjectName);
    ASSERT_NE(intervals, nullptr);
    ASSERT_NE(routines, nullptr);

    world->LoadScene(GameScene::Name);
    Frames(10);
    ASSERT_NE(GameController::TryInstance(), nullptr) << "the farm came back";
    // Comparing pointers shows that the very same objects outlived the reload, rather than being
    // made again.
    EXPECT_EQ(world->Find(IntervalManager::ObjectName), intervals);
    EXPECT_EQ(world->Find(RoutineManager::ObjectName), routines);
    EXPECT_EQ(perpetualRuns, 10);
    // One count at the start and one for each of the ten frames; the repeating callback has only
    // the ten.
    EXPECT_EQ(routineFrames, 11);

    world->NotifyQuit();
    int late = 0;
    IntervalManager::NextFrame([&late] { ++late; });
    // The routine would count at once if it were started, so a zero proves that it was refused
    // outright.
    RoutineManager::StartRoutine(CountFrames(late));
    Frames(2);
    EXPECT_EQ(late, 0);
    // Done here while the counters still exist, because the callbacks and routines hold references
    // to these locals.
    world.reset();
}

}  // namespace
}  // namespace farmshop
