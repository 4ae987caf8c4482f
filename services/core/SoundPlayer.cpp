#include "services/core/SoundPlayer.h"

#include "services/core/AudioService.h"

namespace farmshop {

// Bound at Start rather than at creation: the map builder configures a player after adding it.
void SoundPlayer::Start() {
    if (_settings.playOnButtonClick) {
        if (engine::Button* button = GetComponent<engine::Button>()) {
            button->ClickEvent.Subscribe(this, &SoundPlayer::Play);
            _button = button;
        }
    }
}

void SoundPlayer::OnDestroy() {
    if (engine::Button* button = _button.Get()) {
        button->ClickEvent.Unsubscribe(this, &SoundPlayer::Play);
    }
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
