#include "services/core/HapticPlayer.h"

#include "engine/haptics/Haptics.h"
#include "services/core/SettingsService.h"

namespace farmshop {

// Bound at Start rather than at creation: the map builder configures a player after adding it.
void HapticPlayer::Start() {
    if (_settings.playOnButtonClick) {
        if (engine::Button* button = GetComponent<engine::Button>()) {
            button->ClickEvent.Subscribe(this, &HapticPlayer::Play);
            _button = button;
        }
    }
}

void HapticPlayer::OnDestroy() {
    if (engine::Button* button = _button.Get()) {
        button->ClickEvent.Unsubscribe(this, &HapticPlayer::Play);
    }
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
