/*
 * Start plays the tune if the music switch is on and only then subscribes to later changes of it.
 * From there _wasMusicPlayed decides what a change does: the first switch-on plays the clip, later
 * ones resume it.
 */
#include "services/core/MusicPlayer.h"

#include "engine/core/World.h"
#include "services/core/AudioService.h"
#include "services/core/SettingsService.h"

namespace farmshop {

void MusicPlayer::Awake() {
    GetWorld().DontDestroyOnLoad(GetGameObject());
}

void MusicPlayer::Start() {
    if (_settingsService.MusicEnabled()) {
        PlayMusic();
    }
    _settingsService.MusicEnabledChanged.Subscribe(this, &MusicPlayer::OnMusicEnabledChanged);
}

void MusicPlayer::OnDestroy() {
    _settingsService.MusicEnabledChanged.Unsubscribe(this, &MusicPlayer::OnMusicEnabledChanged);
}

void MusicPlayer::PlayMusic() {
    _audioService.PlayMusic(_settings.audioClip, 1.0f, {}, {}, true, true);
    _wasMusicPlayed = true;
}

// Switching off before anything played does nothing, so other music in the audio service is not
// paused.
void MusicPlayer::OnMusicEnabledChanged(bool enabled) {
    if (enabled) {
        if (_wasMusicPlayed) {
            _audioService.ResumeAllMusic();
        } else {
            PlayMusic();
        }
    } else if (_wasMusicPlayed) {
        _audioService.PauseAllMusic();
    }
}

}  // namespace farmshop
