#pragma once
// HapticDevice: the vibration output behind the Haptics module. Game code never talks to a
// device; it calls world.Module<Haptics>(), which forwards to the current one.
//
//   device.PlayPreset(HapticPreset::LightImpact);
//   device.PlayEmphasis(0.8f, 0.3f);           // one short tap: amplitude, frequency
//   device.PlayConstant(0.5f, 0.5f, 0.25f);    // amplitude, frequency, seconds
//
// Amplitude and frequency run from 0 to 1; frequency 0 is the deepest buzz the device can make,
// 1 the sharpest. A new pattern replaces one still playing. Implementations: SdlHapticDevice
// (rumble of a haptic device or game controller, engine/platform) and LogHapticDevice (writes
// each pattern to the log, for tests, CI, headless runs and desktops without rumble).
// Trap: values arrive unchecked; a backend that needs them in range clamps them itself.
#include <string_view>

#include "engine/haptics/HapticPreset.h"

namespace engine {

class HapticDevice {
public:
    virtual ~HapticDevice() = default;

    virtual std::string_view Name() const = 0;

    virtual void PlayPreset(HapticPreset preset) = 0;
    virtual void PlayEmphasis(float amplitude, float frequency) = 0;
    virtual void PlayConstant(float amplitude, float frequency, float seconds) = 0;
};

}  // namespace engine
