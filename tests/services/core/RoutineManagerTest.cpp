/*
 * Tests that RoutineManager's static calls run coroutines on a world object made when first
 * needed, and that requests do nothing once the world has been told to quit. CountFrames is the
 * probe: its counter rises once at the start and once a frame while it runs, so a counter that
 * stands still shows a stopped routine.
 */
#include "services/core/RoutineManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/services/core/SchedulingFixture.h"

namespace farmshop {
namespace {

using RoutineManagerTest = SchedulingFixture;

engine::Routine CountFrames(int& frames) {
    while (true) {
        ++frames;
        co_await engine::NextFrame();
    }
}

TEST_F(RoutineManagerTest, RoutinesRunOnAnObjectMadeOnFirstUse) {
    EXPECT_EQ(world.Find(RoutineManager::ObjectName), nullptr);
    int frames = 0;
    engine::RoutineHandle handle = RoutineManager::StartRoutine(CountFrames(frames));
    ASSERT_TRUE(handle);
    ASSERT_NE(world.Find(RoutineManager::ObjectName), nullptr);
    // StartRoutine runs the body up to its first co_await, so the count is 1 before any tick.
    EXPECT_EQ(frames, 1);
    Frames(3);
    EXPECT_EQ(frames, 4);
    RoutineManager::StopRoutine(handle);
    EXPECT_FALSE(handle);
    Frames(2);
    EXPECT_EQ(frames, 4);
}

TEST_F(RoutineManagerTest, StopAllRoutinesStopsEveryOne) {
    int first = 0;
    int second = 0;
    const engine::RoutineHandle a = RoutineManager::StartRoutine(CountFrames(first));
    const engine::RoutineHandle b = RoutineManager::StartRoutine(CountFrames(second));
    RoutineManager::StopAllRoutines();
    EXPECT_FALSE(world.Routines().IsRunning(a));
    EXPECT_FALSE(world.Routines().IsRunning(b));
    Frames(2);
    EXPECT_EQ(first + second, 2);
}

TEST_F(RoutineManagerTest, RequestsAreIgnoredOnceQuittingBegan) {
    int running = 0;
    engine::RoutineHandle kept = RoutineManager::StartRoutine(CountFrames(running));
    world.NotifyQuit();
    int late = 0;
    EXPECT_FALSE(RoutineManager::StartRoutine(CountFrames(late)));
    // Stop requests are ignored after quitting too, so this routine goes on: 1 at its start and 1
    // for the frame make 2.
    RoutineManager::StopRoutine(kept);
    RoutineManager::StopAllRoutines();
    Frames(1);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(running, 2);
    EXPECT_TRUE(kept);
}

TEST(RoutineManagerAfterQuit, CreatesNoObject) {
    engine::World world;
    InstallScheduling(world);
    world.NotifyQuit();
    int frames = 0;
    RoutineManager::StartRoutine(CountFrames(frames));
    EXPECT_EQ(world.Find(RoutineManager::ObjectName), nullptr);
}

}  // namespace
}  // namespace farmshop
