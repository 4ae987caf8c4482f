#pragma once
// A vibration played on demand, or on every click of the button on its object, when the player
// has vibrations switched on in the settings.
//
//   HapticPlayer::Settings tap;
//   tap.hapticType = HapticType::Emphasis;
//   tap.amplitude = 0.6f;
//   tap.playOnButtonClick = true;
//   button.GetGameObject().AddComponent<HapticPlayer>(settings, haptics).Configure(tap);
//
// Preset plays presetType; Emphasis plays amplitude and frequency; Constant plays amplitude and
// frequency for duration seconds. The vibrations switch is read on every play, so turning it off
// silences players that already exist.
#include "engine/haptics/HapticPreset.h"
#include "services/core/ButtonPlayer.h"

namespace engine {
class Haptics;
}

namespace farmshop {

class SettingsService;

enum class HapticType { Preset = 0, Emphasis = 1, Constant = 2 };

class HapticPlayer : public ButtonPlayer {
public:
    struct Settings {
        HapticType hapticType = HapticType::Preset;
        engine::HapticPreset presetType = engine::HapticPreset::Selection;
        float amplitude = 0.1f;
        float frequency = 0.1f;
        float duration = 0.1f;  // seconds
        bool playOnButtonClick = false;
    };

    HapticPlayer(SettingsService& settingsService, engine::Haptics& haptics)
        : _settingsService(settingsService), _haptics(haptics) {}

    void Configure(Settings settings) { _settings = settings; }
    void Play() override;

protected:
    void Start() override;

private:
    SettingsService& _settingsService;
    engine::Haptics& _haptics;
    Settings _settings;
};

}  // namespace farmshop
