/*
 * Checks named timers that read two clocks at once: game time, which moves only as the fixture
 * ticks its world, and a stopwatch. Timers are started and stopped by name through static calls,
 * with ticks in between, so expected game times follow from the number of frames. Misuse and
 * printing are checked through captured log lines.
 */
#include "services/core/TimersManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace farmshop {
namespace {

class TimersManagerTest : public ::testing::Test {
protected:
    // A quarter of a second is exact in binary, so sums of frames carry no rounding: 3 frames give
    // 0.75.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(0.25f);
        }
    }
    engine::World world;
};

TEST_F(TimersManagerTest, ARestartedTimerMeasuresGameTimeFromTheSecondStart) {
    TimersManager::StartTimer("loading");
    Frames(4);
    // Starting again drops the 4 frames so far; only the next 2 count, 2 * 0.25 = 0.5.
    TimersManager::StartTimer("loading");
    Frames(2);
    world.GetTime().SetTimeScale(0.0f);
    Frames(4);  // a paused game does not count
    EXPECT_FLOAT_EQ(TimersManager::StopAndGetTimerTime("loading"), 0.5f);
}

TEST_F(TimersManagerTest, StoppingReadsBothClocksAndEndsTheTimer) {
    engine::LogCapture log;
    TimersManager::StartTimer("step");
    Frames(3);
    const TimersManager::Reading reading = TimersManager::StopTimer("step");
    EXPECT_FLOAT_EQ(reading.time, 0.75f);
    EXPECT_GE(reading.stopWatchTime, 0.0f);
    EXPECT_LT(reading.stopWatchTime, 60.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    // The timer is already gone, so this stop returns 0 and logs an error.
    EXPECT_EQ(TimersManager::StopAndGetTimerStoWatch("step"), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "TimersManager: no timer named 'step' is running; call "
                             "TimersManager::StartTimer(\"step\") before stopping it"));
}

TEST_F(TimersManagerTest, PrintActiveTimersLogsEachRunningTimer) {
    TimersManager::StartTimer("dialogue");
    TimersManager::StartTimer("consent");
    TimersManager::StopAndGetTimerTime("consent");
    Frames(2);
    // Capturing starts after the setup, so the log holds just the heading and the one timer still
    // running.
    engine::LogCapture log;
    TimersManager::PrintActiveTimers();
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "PrintActiveTimers Active timers");
    const std::string prefix = "Active timer: dialogue 0.5 ";
    const std::string& line = log.Lines()[1].text;
    ASSERT_EQ(line.substr(0, prefix.size()), prefix);
    EXPECT_LT(std::stof(line.substr(prefix.size())), 60.0f);
}

}  // namespace
}  // namespace farmshop
