/*
 * Play hands the configured clip to the audio service, and Start passes the click option to the
 * button binding. That option is read only in Start, so Configure has to come first.
 */
#include "services/core/SoundPlayer.h"

#include "services/core/AudioService.h"

namespace farmshop {

void SoundPlayer::Start() {
    BindToButton(_settings.playOnButtonClick);
}

void SoundPlayer::Play() {
    if (!_settings.extraOptions) {
        _audioService.PlaySfx(_settings.audioClip);
        return;
    }
    _audioService.PlaySfx(_settings.audioClip, _settings.loop, _settings.ignoreDuplicateAudio,
                          _settings.persist, _settings.minPitch, _settings.maxPitch,
                          _settings.volume, _settings.fadeInSeconds, _settings.fadeOutSeconds);
}

}  // namespace farmshop
