#pragma once
// AudioSource: a player of one clip at a time plus any number of overlapping one-shots, with
// volume, pitch, loop, mute, a mixer group and a volume fade.
//
//   AudioSource music(AudioSystem::Of(*this));
//   music.SetClip(tune);
//   music.SetLoop(true);
//   music.SetVolume(0.0f);
//   music.Play();
//   music.FadeVolume(0.6f, 2.0f);            // over 2 seconds of unscaled time
//   effects.PlayOneShot(coin);               // overlaps whatever the source plays
//
// What reaches the device is Gain(): volume x the output group's mixer gain, or 0 while muted; a
// muted source keeps playing silently. One-shots play at Gain() x their volume scale and the
// source's pitch. Stop, Pause and UnPause act on the clip and every one-shot; Play on a paused
// source resumes it, otherwise it starts the clip from the beginning. IsPlaying and Time are
// about the source's own clip, not its one-shots. The fade moves the volume linearly each frame
// (AudioSystem's Update-phase step); SetVolume cancels it.
//
// Traps: a source is bound to the AudioSystem it was made with and must not outlive its world's
// objects for long — once the world (and its AudioSystem) is gone, every call does nothing.
// SetClip stops the clip that was playing. Pitch is kept within 0.01..3.
#include <cstddef>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioSystem;
class AudioMixerGroup;

class AudioSource {
public:
    explicit AudioSource(AudioSystem& system);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    void SetClip(ClipPtr clip);
    const ClipPtr& Clip() const { return _clip; }
    void SetLoop(bool loop);
    bool Loop() const { return _loop; }
    // 0..1; cancels a running fade.
    void SetVolume(float volume);
    float Volume() const { return _volume; }
    void SetPitch(float pitch);
    float Pitch() const { return _pitch; }
    void SetMute(bool mute);
    bool Mute() const { return _mute; }
    void SetOutputGroup(const AudioMixerGroup* group);
    const AudioMixerGroup* OutputGroup() const { return _group; }

    void Play();
    void PlayOneShot(ClipPtr clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    // Playback position of the clip in seconds; 0 when it is not playing or paused.
    float Time() const;
    std::size_t OneShotCount() const { return _oneShots.size(); }

    void FadeVolume(float target, float seconds);
    bool IsFading() const { return _fade.active; }

    float Gain() const;

private:
    friend class AudioSystem;

    struct OneShot {
        VoiceId voice;
        ClipPtr clip;
        float scale;
    };
    struct Fade {
        bool active = false;
        float from = 0.0f;
        float to = 0.0f;
        float seconds = 0.0f;
        float elapsed = 0.0f;
    };

    AudioDevice* Device() const;
    void Step(float unscaledSeconds);
    void StepFade(float unscaledSeconds);
    void ReleaseFinishedVoices();
    void ApplyGain();
    void Detach();

    AudioSystem* _system;
    ClipPtr _clip;
    VoiceId _voice = NoVoice;
    std::vector<OneShot> _oneShots;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _mute = false;
    const AudioMixerGroup* _group = nullptr;
    float _appliedGain = 1.0f;
    Fade _fade;
};

}  // namespace engine
