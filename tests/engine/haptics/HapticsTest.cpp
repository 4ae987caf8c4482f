/*
 * Checks that the Haptics module hands each pattern to the device in use, writes to the log when
 * it was given no device, and keeps its device when offered null. The recording device stores its
 * calls for comparison.
 */
#include "engine/haptics/Haptics.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/haptics/RecordingHapticDevice.h"

namespace engine {
namespace {

TEST(Haptics, WithoutADeviceWritesPatternsToTheLog) {
    World world;
    LogCapture log;
    Haptics& haptics = world.Module<Haptics>();
    haptics.PlayPreset(HapticPreset::Success);
    EXPECT_EQ(haptics.Device().Name(), "log");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Haptic: preset success"));
}

TEST(Haptics, PlaysEachPatternOnTheDeviceInUseWithItsValues) {
    World world;
    Haptics& haptics = world.Module<Haptics>();
    auto recording = std::make_unique<RecordingHapticDevice>();
    // Taken before the move, which empties the pointer but leaves the device at its address. The
    // reference holds as long as the module keeps the device.
    RecordingHapticDevice& device = *recording;
    haptics.UseDevice(std::move(recording));

    haptics.PlayPreset(HapticPreset::RigidImpact);
    haptics.PlayEmphasis(0.8f, 0.3f);
    haptics.PlayConstant(0.5f, 0.25f, 1.5f);

    // Comparing whole vectors checks the order and number of calls too, and that fields not named
    // here keep their defaults.
    const std::vector<HapticCall> expected{
        {.kind = HapticKind::Preset, .preset = HapticPreset::RigidImpact},
        {.kind = HapticKind::Emphasis, .amplitude = 0.8f, .frequency = 0.3f},
        {.kind = HapticKind::Constant, .amplitude = 0.5f, .frequency = 0.25f, .seconds = 1.5f},
    };
    EXPECT_EQ(device.calls, expected);
}

TEST(Haptics, KeepsItsDeviceWhenGivenNone) {
    World world;
    Haptics& haptics = world.Module<Haptics>();
    auto recording = std::make_unique<RecordingHapticDevice>();
    RecordingHapticDevice& device = *recording;
    haptics.UseDevice(std::move(recording));
    LogCapture log;

    haptics.UseDevice(nullptr);
    haptics.PlayPreset(HapticPreset::Warning);

    // The one recorded call shows that the earlier device still plays.
    EXPECT_EQ(device.calls.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Haptics::UseDevice was given no device; keeping 'recording'"));
}

}  // namespace
}  // namespace engine
