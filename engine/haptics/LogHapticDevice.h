#pragma once
// LogHapticDevice: the haptic device of tests, CI, headless runs and desktops without rumble.
// Every pattern becomes one info line of the log and a count of its kind, so a run shows what a
// phone would have played.
//
//   auto device = std::make_unique<engine::LogHapticDevice>();
//   engine::LogHapticDevice& felt = *device;
//   world.Module<engine::Haptics>().UseDevice(std::move(device));
//   ...
//   EXPECT_EQ(felt.Counts().presets, 1u);      // and the log holds "Haptic: preset success"
//
// Lines: "Haptic: preset <name>", "Haptic: emphasis amplitude 0.80 frequency 0.30",
// "Haptic: constant amplitude 0.50 frequency 0.50 duration 0.25s" (values with two decimals).
#include <cstddef>

#include "engine/haptics/HapticDevice.h"

namespace engine {

struct HapticCounts {
    std::size_t presets = 0;
    std::size_t emphases = 0;
    std::size_t constants = 0;
};

class LogHapticDevice final : public HapticDevice {
public:
    std::string_view Name() const override { return "log"; }
    void PlayPreset(HapticPreset preset) override;
    void PlayEmphasis(float amplitude, float frequency) override;
    void PlayConstant(float amplitude, float frequency, float seconds) override;

    const HapticCounts& Counts() const { return _counts; }

private:
    HapticCounts _counts;
};

}  // namespace engine
