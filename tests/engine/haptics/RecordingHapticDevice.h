/*
 * Turns each call on the HapticDevice interface into a comparable record at the end of one list,
 * so a test can compare that list, in call order, with the calls it expects.
 */
#pragma once
// A haptic device that keeps every pattern it is asked to play, with its values.
#include <string_view>
#include <vector>

#include "engine/haptics/HapticDevice.h"

namespace engine {

enum class HapticKind { Preset, Emphasis, Constant };

// Fields that a kind does not use keep their defaults and still take part in the comparison: an
// emphasis has seconds 0 and preset Selection.
struct HapticCall {
    HapticKind kind = HapticKind::Preset;
    HapticPreset preset = HapticPreset::Selection;
    float amplitude = 0.0f;
    float frequency = 0.0f;
    float seconds = 0.0f;
    bool operator==(const HapticCall&) const = default;
};

class RecordingHapticDevice final : public HapticDevice {
public:
    std::string_view Name() const override { return "recording"; }
    void PlayPreset(HapticPreset preset) override {
        calls.push_back({.kind = HapticKind::Preset, .preset = preset});
    }
    void PlayEmphasis(float amplitude, float frequency) override {
        calls.push_back(
            {.kind = HapticKind::Emphasis, .amplitude = amplitude, .frequency = frequency});
    }
    void PlayConstant(float amplitude, float frequency, float seconds) override {
        calls.push_back({.kind = HapticKind::Constant,
                         .amplitude = amplitude,
                         .frequency = frequency,
                         .seconds = seconds});
    }

    // Nothing here empties the list, so it holds the calls of the device's whole life.
    std::vector<HapticCall> calls;
};

}  // namespace engine
