/*
 * Counts each pattern by kind and writes it to the log with the values as given, unclamped: an
 * amplitude of 1.5 shows as 1.50.
 */
#include "engine/haptics/LogHapticDevice.h"

#include "engine/core/Log.h"

namespace engine {

void LogHapticDevice::PlayPreset(HapticPreset preset) {
    ++_counts.presets;
    Log::Info("Haptic: preset {}", HapticPresetName(preset));
}

void LogHapticDevice::PlayEmphasis(float amplitude, float frequency) {
    ++_counts.emphases;
    Log::Info("Haptic: emphasis amplitude {:.2f} frequency {:.2f}", amplitude, frequency);
}

void LogHapticDevice::PlayConstant(float amplitude, float frequency, float seconds) {
    ++_counts.constants;
    Log::Info("Haptic: constant amplitude {:.2f} frequency {:.2f} duration {:.2f}s", amplitude,
              frequency, seconds);
}

}  // namespace engine
