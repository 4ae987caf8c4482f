/*
 * Turns the settings of one source into calls on the system's current device. Setters store the
 * value as well as forwarding it to live voices, so a setting made while nothing plays counts at
 * the next Play. _appliedGain remembers the gain last handed over, and the per-frame Step compares
 * against it to pick up fades and mixer changes. Once Detach has cleared _system, Device() returns
 * null and the methods skip their device work.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {

constexpr std::size_t kReservedOneShots = 8;

}  // namespace

AudioSource::AudioSource(AudioSystem& system) : _system(&system) {
    _oneShots.reserve(kReservedOneShots);
    system.Register(*this);
}

AudioSource::~AudioSource() {
    // Frees the voices before the members that hold their clips are destroyed.
    Stop();
    if (_system != nullptr) {
        _system->Unregister(*this);
    }
}

AudioDevice* AudioSource::Device() const {
    return _system != nullptr ? &_system->Device() : nullptr;
}

// Called while the AudioSystem is being destroyed. The voice ids are dropped without a Stop
// because the device goes away with the system.
void AudioSource::Detach() {
    _system = nullptr;
    _voice = NoVoice;
    _oneShots.clear();
}

void AudioSource::SetClip(ClipPtr clip) {
    if (AudioDevice* device = Device()) {
        // The voice is stopped before the old clip pointer is replaced, so it never plays a clip
        // this source has let go. One-shots hold their own clips and play on.
        device->Stop(_voice);
    }
    _voice = NoVoice;
    _clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (AudioDevice* device = Device()) {
        device->SetLoop(_voice, loop);
    }
}

void AudioSource::SetVolume(float volume) {
    // Without this the next StepFade would overwrite the new volume.
    _fade.active = false;
    _volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain();
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::clamp(pitch, 0.01f, 3.0f);
    if (AudioDevice* device = Device()) {
        device->SetPitch(_voice, _pitch);
        for (const OneShot& shot : _oneShots) {
            device->SetPitch(shot.voice, _pitch);
        }
    }
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    ApplyGain();
}

void AudioSource::SetOutputGroup(const AudioMixerGroup* group) {
    _group = group;
    ApplyGain();
}

float AudioSource::Gain() const {
    if (_mute || _system == nullptr) {
        return 0.0f;
    }
    return _volume * _system->Mixer().GainOf(_group);
}

void AudioSource::Play() {
    AudioDevice* device = Device();
    if (device == nullptr || _clip == nullptr) {
        return;
    }
    // Only the clip's own voice is resumed here; paused one-shots wait for UnPause. A voice that
    // is still playing falls through and restarts.
    if (device->State(_voice) == VoiceState::Paused) {
        device->Resume(_voice);
        return;
    }
    // Freeing the old slot first lets a restart succeed even when every voice is busy.
    device->Stop(_voice);
    _appliedGain = Gain();
    // When the device is full this stores NoVoice, and later calls with that id do nothing.
    _voice = device->Start(*_clip, {_appliedGain, _pitch, _loop});
}

void AudioSource::PlayOneShot(ClipPtr clip, float volumeScale) {
    AudioDevice* device = Device();
    if (device == nullptr || clip == nullptr) {
        return;
    }
    // Brings _appliedGain up to date first, so the new shot matches the voices already playing.
    // With a gain of 0.5 and a volumeScale of 0.5 it starts at 0.25.
    ApplyGain();
    const VoiceId voice = device->Start(*clip, {_appliedGain * volumeScale, _pitch, false});
    if (voice != NoVoice) {
        _oneShots.push_back({voice, std::move(clip), volumeScale});
    }
}

void AudioSource::Stop() {
    if (AudioDevice* device = Device()) {
        device->Stop(_voice);
        for (const OneShot& shot : _oneShots) {
            device->Stop(shot.voice);
        }
    }
    _voice = NoVoice;
    _oneShots.clear();
}

void AudioSource::Pause() {
    if (AudioDevice* device = Device()) {
        device->Pause(_voice);
        for (const OneShot& shot : _oneShots) {
            device->Pause(shot.voice);
        }
    }
}

void AudioSource::UnPause() {
    if (AudioDevice* device = Device()) {
        device->Resume(_voice);
        for (const OneShot& shot : _oneShots) {
            device->Resume(shot.voice);
        }
    }
}

bool AudioSource::IsPlaying() const {
    const AudioDevice* device = Device();
    return device != nullptr && device->State(_voice) == VoiceState::Playing;
}

float AudioSource::Time() const {
    const AudioDevice* device = Device();
    return device != nullptr ? device->Position(_voice) : 0.0f;
}

void AudioSource::FadeVolume(float target, float seconds) {
    target = std::clamp(target, 0.0f, 1.0f);
    // A zero or negative duration jumps straight to the target; StepFade divides by it.
    if (seconds <= 0.0f) {
        SetVolume(target);
        return;
    }
    // Starts from the current volume, so a fade begun during another one takes over without a
    // jump.
    _fade = {true, _volume, target, seconds, 0.0f};
}

void AudioSource::Step(float unscaledSeconds) {
    // The fade moves first so that ApplyGain sends this frame's volume, and finished voices are
    // released before gains are handed out.
    StepFade(unscaledSeconds);
    ReleaseFinishedVoices();
    ApplyGain();
}

void AudioSource::StepFade(float unscaledSeconds) {
    if (!_fade.active) {
        return;
    }
    _fade.elapsed += unscaledSeconds;
    // Fading from 0 to 0.6 over 2 seconds, 0.5 seconds in, gives t = 0.25 and volume 0.15. The cap
    // at 1 makes a long frame land on the target instead of passing it, and ends the fade.
    const float t = std::min(_fade.elapsed / _fade.seconds, 1.0f);
    _volume = _fade.from + (_fade.to - _fade.from) * t;
    _fade.active = t < 1.0f;
}

void AudioSource::ReleaseFinishedVoices() {
    AudioDevice& device = *Device();
    if (_voice != NoVoice && device.State(_voice) == VoiceState::Stopped) {
        device.Stop(_voice);
        _voice = NoVoice;
    }
    // Paused shots do not read Stopped, so they keep their slots and clips.
    std::erase_if(_oneShots, [&device](const OneShot& shot) {
        if (device.State(shot.voice) != VoiceState::Stopped) {
            return false;
        }
        device.Stop(shot.voice);
        return true;
    });
}

void AudioSource::ApplyGain() {
    const float gain = Gain();
    // An exact comparison is enough: unchanged inputs give the same float, so a steady frame makes
    // no gain calls.
    if (gain == _appliedGain) {
        return;
    }
    _appliedGain = gain;
    if (AudioDevice* device = Device()) {
        device->SetGain(_voice, gain);
        for (const OneShot& shot : _oneShots) {
            device->SetGain(shot.voice, gain * shot.scale);
        }
    }
}

}  // namespace engine
