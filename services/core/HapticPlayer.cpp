/*
 * Plays the configured vibration through the haptics engine, unless the settings service has
 * vibrations off.
 */
#include "services/core/HapticPlayer.h"

#include "engine/haptics/Haptics.h"
#include "services/core/SettingsService.h"

namespace farmshop {

void HapticPlayer::Start() {
    // The flag is read once, here, so Configure has to come before Start for it to count; Play
    // reads the other settings each time.
    BindToButton(_settings.playOnButtonClick);
}

void HapticPlayer::Play() {
    if (!_settingsService.VibrationsEnabled()) {
        return;
    }
    switch (_settings.hapticType) {
        case HapticType::Preset:
            _haptics.PlayPreset(_settings.presetType);
            break;
        case HapticType::Emphasis:
            _haptics.PlayEmphasis(_settings.amplitude, _settings.frequency);
            break;
        case HapticType::Constant:
            _haptics.PlayConstant(_settings.amplitude, _settings.frequency, _settings.duration);
            break;
    }
}

}  // namespace farmshop
