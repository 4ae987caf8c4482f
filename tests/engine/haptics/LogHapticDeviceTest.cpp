/*
 * Plays a known mix of patterns on the logging device and compares the captured log lines and the
 * counts per kind, then walks the preset enum to check that its names are known and distinct.
 */
#include "engine/haptics/LogHapticDevice.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(LogHapticDevice, WritesOneLineAndCountsEachPatternByKind) {
    LogHapticDevice device;
    LogCapture log;

    device.PlayPreset(HapticPreset::LightImpact);
    device.PlayPreset(HapticPreset::Failure);
    device.PlayEmphasis(0.8f, 0.3f);
    device.PlayConstant(0.5f, 0.6f, 0.25f);

    // Values are written with two decimals, so 0.8f reads 0.80, and the lines must come in the
    // order of the calls.
    const std::vector<LogLine> expected{
        {LogLevel::Info, "Haptic: preset light impact"},
        {LogLevel::Info, "Haptic: preset failure"},
        {LogLevel::Info, "Haptic: emphasis amplitude 0.80 frequency 0.30"},
        {LogLevel::Info, "Haptic: constant amplitude 0.50 frequency 0.60 duration 0.25s"},
    };
    EXPECT_EQ(log.Lines(), expected);
    EXPECT_EQ(device.Counts().presets, 2u);
    EXPECT_EQ(device.Counts().emphases, 1u);
    EXPECT_EQ(device.Counts().constants, 1u);
}

TEST(HapticPreset, EveryPresetHasItsOwnName) {
    std::set<std::string> names;
    // The walk needs the presets to run from 0 without gaps and SoftImpact to stay the last one.
    for (int value = 0; value <= static_cast<int>(HapticPreset::SoftImpact); ++value) {
        const std::string_view name = HapticPresetName(static_cast<HapticPreset>(value));
        EXPECT_NE(name, "unknown") << "preset " << value;
        names.emplace(name);
    }
    // A name used twice would collapse in the set and leave fewer than nine.
    EXPECT_EQ(names.size(), 9u);
    EXPECT_EQ(HapticPresetName(HapticPreset::MediumImpact), "medium impact");
}

}  // namespace
}  // namespace engine
