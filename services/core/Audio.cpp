/*
 * Wraps one audio source and moves its volume in a straight line from a start level to a target.
 * Play, SetVolume and StartFadeOut only set up the fade; Update, called each frame, advances it
 * and passes the volume to the source, and a step that lands on 0 stops the entry. Release gives
 * the source away, and the methods that run later check for its absence.
 */
#include "services/core/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace farmshop {
namespace {

constexpr float kFadeDoneWithin = 0.01f;

}  // namespace

Audio::Audio(AudioId id, std::unique_ptr<engine::AudioSource> source,
             const engine::AudioMixerGroup* group, engine::ClipPtr clip, bool loop, float pitch,
             float volume, float fadeInSeconds, float fadeOutSeconds)
    : _audioId(id),
      _clip(std::move(clip)),
      _audioSource(std::move(source)),
      _fadeOutSeconds(fadeOutSeconds),
      _initTargetVolume(volume),
      _targetVolume(volume) {
    if (fadeInSeconds <= 0.0f) {
        _volume = volume;
    } else {
        _volume = 0.0f;
        _targetVolume = std::clamp(volume, 0.0f, 1.0f);
        _fadeInterpolate = 0.0f;
        _onFadeStartVolume = 0.0f;
        _tempFadeSeconds = fadeInSeconds;
        _isStopping = _targetVolume == 0.0f;
    }
    // The source must not be null here; the null checks elsewhere serve entries that Release has
    // emptied.
    _audioSource->SetClip(_clip);
    _audioSource->SetLoop(loop);
    _audioSource->SetMute(false);
    _audioSource->SetVolume(_volume);
    _audioSource->SetPitch(pitch);
    _audioSource->SetOutputGroup(group);
}

bool Audio::IsPlaying() const {
    return _audioSource != nullptr && _audioSource->IsPlaying();
}

bool Audio::IsPaused() const {
    return _audioSource != nullptr && !_audioSource->IsPlaying() && _audioSource->Time() != 0.0f;
}

void Audio::Play(float targetVolume) {
    if (_audioSource == nullptr) {
        engine::Log::Error("No AudioSource!");
    } else {
        _audioSource->Play();
    }
    // The fade restarts from the current volume, so nothing jumps. Its length is not set here: the
    // last one given applies, at first the fade-in.
    _fadeInterpolate = 0.0f;
    _onFadeStartVolume = _volume;
    _targetVolume = targetVolume;
}

void Audio::Stop() {
    _fadeInterpolate = 0.0f;
    _targetVolume = 0.0f;
    _onFadeStartVolume = _volume;
    if (_audioSource != nullptr) {
        _audioSource->Stop();
    }
    _isStopping = false;
}

void Audio::Pause() {
    if (_audioSource != nullptr) {
        _audioSource->Pause();
    }
}

void Audio::UnPause() {
    if (_audioSource != nullptr) {
        _audioSource->UnPause();
    }
}

void Audio::SetVolume(float volume, float seconds) {
    _targetVolume = std::clamp(volume, 0.0f, 1.0f);
    _fadeInterpolate = 0.0f;
    _tempFadeSeconds = seconds;
    _onFadeStartVolume = _volume;
    // A target of 0 marks the entry as stopping, as StartFadeOut does, but over the caller's time.
    if (_targetVolume == 0.0f) {
        _isStopping = true;
    }
}

void Audio::StartFadeOut() {
    _targetVolume = 0.0f;
    _fadeInterpolate = 0.0f;
    _onFadeStartVolume = _volume;
    // The length is copied now, so a later SetFadeOutSeconds does not alter a fade already
    // running.
    _tempFadeSeconds = _fadeOutSeconds;
    _isStopping = true;
}

void Audio::Update(float unscaledSeconds) {
    if (std::abs(_volume - _targetVolume) < kFadeDoneWithin || _audioSource == nullptr) {
        return;
    }
    _fadeInterpolate += unscaledSeconds;
    // A fade of no length is over at once; one made without a fade-in (-1) never moves.
    const float t = _tempFadeSeconds == 0.0f ? 1.0f : _fadeInterpolate / _tempFadeSeconds;
    // From 0.2 to 0.8 over 2 seconds, after 0.5 seconds t is 0.25 and the volume 0.35. The clamp
    // keeps a long frame from overshooting the target.
    _volume = _onFadeStartVolume + (_targetVolume - _onFadeStartVolume) * std::clamp(t, 0.0f, 1.0f);
    _audioSource->SetVolume(_volume);
    if (_volume == 0.0f) {
        Stop();
    }
}

std::unique_ptr<engine::AudioSource> Audio::Release() {
    if (_audioSource != nullptr) {
        _audioSource->Pause();
        _audioSource->SetClip(nullptr);
    }
    _clip = nullptr;
    // Moving the pointer out leaves it null, so a second Release returns null and Update does
    // nothing.
    return std::move(_audioSource);
}

}  // namespace farmshop
