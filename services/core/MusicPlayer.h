#pragma once
// The background music that runs for the whole process: started once through the audio service
// when music is enabled, then only paused and resumed by the settings' music switch.
//
//   auto& player = root.AddComponent<MusicPlayer>(audioService, settingsService);
//   player.Configure({tune});
//
// Its object survives scene loads. Switching music on before it ever played starts it then.
// Trap: the player unsubscribes from the settings service when destroyed, so both services must
// outlive its object (destroy the object, or the world, before them).
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace farmshop {

class AudioService;
class SettingsService;

class MusicPlayer : public engine::Component {
public:
    struct Settings {
        engine::ClipPtr audioClip;
    };

    MusicPlayer(AudioService& audioService, SettingsService& settingsService)
        : _audioService(audioService), _settingsService(settingsService) {}

    void Configure(Settings settings) { _settings = std::move(settings); }
    bool WasMusicPlayed() const { return _wasMusicPlayed; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnMusicEnabledChanged(bool enabled);
    void PlayMusic();

    AudioService& _audioService;
    SettingsService& _settingsService;
    Settings _settings;
    bool _wasMusicPlayed = false;
};

}  // namespace farmshop
