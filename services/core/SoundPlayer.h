#pragma once
// A clip played as a sound effect on demand, or on every click of the button on its object.
//
//   SoundPlayer::Settings click;
//   click.audioClip = bank.Clip("gButton");
//   click.playOnButtonClick = true;
//   button.GetGameObject().AddComponent<SoundPlayer>(audioService).Configure(click);
//
// Without extraOptions a play is plain: no loop, no duplicate check, not persistent, pitch 1,
// volume 1, no fades; with it every option below is passed on. The effects switch of the
// settings acts through the effects volume, so a muted player still makes its entry.
#include "engine/audio/AudioClip.h"
#include "services/core/ButtonPlayer.h"

namespace farmshop {

class AudioService;

class SoundPlayer : public ButtonPlayer {
public:
    struct Settings {
        engine::ClipPtr audioClip;
        bool playOnButtonClick = false;
        bool extraOptions = false;
        bool loop = false;
        bool ignoreDuplicateAudio = false;
        bool persist = false;
        float minPitch = 1.0f;
        float maxPitch = 1.0f;
        float volume = 1.0f;
        float fadeInSeconds = 0.0f;
        float fadeOutSeconds = 0.0f;
    };

    explicit SoundPlayer(AudioService& audioService) : _audioService(audioService) {}

    void Configure(Settings settings) { _settings = std::move(settings); }
    void Play() override;

protected:
    void Start() override;

private:
    AudioService& _audioService;
    Settings _settings;
};

}  // namespace farmshop
