#pragma once
// Audio: one clip prepared or playing in the audio service, with its own id, source and volume
// fade. The service creates, steps and removes entries; callers get them from GetMusic/GetSfx.
//
// The fade: Play() moves the volume from where it is to the volume asked for at creation over
// the fade-in; StartFadeOut() moves it to 0 over FadeOutSeconds and the entry stops when it gets
// there; SetVolume(volume, seconds) moves it anywhere. An entry made without a fade-in starts at
// its volume. Trap: after the service removed an entry it has no source any more — Play on it
// logs "No AudioSource!" and sounds nothing.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "services/core/AudioId.h"

namespace engine {
class AudioMixerGroup;
}

namespace farmshop {

class Audio {
public:
    Audio(AudioId id, std::unique_ptr<engine::AudioSource> source,
          const engine::AudioMixerGroup* group, engine::ClipPtr clip, bool loop, float pitch,
          float volume, float fadeInSeconds, float fadeOutSeconds);
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    AudioId AudioID() const { return _audioId; }
    const engine::ClipPtr& Clip() const { return _clip; }
    engine::AudioSource* GetAudioSource() const { return _audioSource.get(); }
    float Volume() const { return _volume; }
    float FadeOutSeconds() const { return _fadeOutSeconds; }
    void SetFadeOutSeconds(float seconds) { _fadeOutSeconds = seconds; }
    bool IsStopping() const { return _isStopping; }
    bool IsPlaying() const;
    // Not playing, but the playback position is not at the start.
    bool IsPaused() const;

    void Play() { Play(_initTargetVolume); }
    void Play(float targetVolume);
    void Stop();
    void Pause();
    void UnPause();
    void Resume() { UnPause(); }
    void SetVolume(float volume, float seconds);
    void StartFadeOut();

    // Raised when the service removes the entry; its subscribers are dropped then.
    engine::Event<> AudioFinished;

    // The service's per-frame fade step, in unscaled seconds.
    void Update(float unscaledSeconds);
    // The service's removal: pauses the source, detaches the clip and hands the source back.
    std::unique_ptr<engine::AudioSource> Release();

private:
    AudioId _audioId;
    engine::ClipPtr _clip;
    std::unique_ptr<engine::AudioSource> _audioSource;
    float _volume = 0.0f;
    float _fadeOutSeconds = 0.0f;
    bool _isStopping = false;
    float _initTargetVolume = 0.0f;
    float _targetVolume = 0.0f;
    float _onFadeStartVolume = 0.0f;
    float _fadeInterpolate = 0.0f;
    float _tempFadeSeconds = -1.0f;
};

}  // namespace farmshop
