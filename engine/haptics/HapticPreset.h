#pragma once
// HapticPreset: the named vibration patterns of phone haptics — feedback for a selection, a
// success, a warning or a failure, and impacts from light to heavy, rigid and soft.
//
//   haptics.PlayPreset(engine::HapticPreset::Success);
//   Log::Info("preset {}", engine::HapticPresetName(preset));   // "success", "light impact"
//
// How a preset feels is up to the device: a phone plays its system pattern, a rumble device a
// fixed strength and length. Trap: the enum's order is stored in designer data, so only append.
#include <string_view>

namespace engine {

enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

// Lower-case words, as log lines show them; "unknown" for a value outside the enum.
std::string_view HapticPresetName(HapticPreset preset);

}  // namespace engine
