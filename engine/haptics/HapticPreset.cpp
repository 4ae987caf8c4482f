/*
 * Maps a preset to a string literal, so the returned view stays valid for the whole run.
 */
#include "engine/haptics/HapticPreset.h"

namespace engine {

std::string_view HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return "selection";
        case HapticPreset::Success:
            return "success";
        case HapticPreset::Warning:
            return "warning";
        case HapticPreset::Failure:
            return "failure";
        case HapticPreset::LightImpact:
            return "light impact";
        case HapticPreset::MediumImpact:
            return "medium impact";
        case HapticPreset::HeavyImpact:
            return "heavy impact";
        case HapticPreset::RigidImpact:
            return "rigid impact";
        case HapticPreset::SoftImpact:
            return "soft impact";
    }
    // Reached by a number cast from outside the enum, such as 9: Selection is 0 and SoftImpact,
    // the last, is 8.
    return "unknown";
}

}  // namespace engine
