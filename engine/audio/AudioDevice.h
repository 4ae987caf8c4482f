#pragma once
// AudioDevice: the sound output behind every AudioSource — a set of voices, each playing one clip
// with its own gain, pitch and loop flag. Game code never talks to a device; AudioSource and
// AudioSystem do.
//
//   VoiceId voice = device.Start(*clip, {.gain = 0.5f, .pitch = 1.0f, .loop = false});
//   device.SetGain(voice, 0.25f);
//   if (device.State(voice) == VoiceState::Stopped) device.Stop(voice);   // frees the voice
//
// A backend implements every operation below. Implementations: OpenAlDevice (speakers, through
// OpenAL Soft) and NullAudioDevice (silent, for tests, CI and headless runs; it records what
// plays). OpenAudioDevice() in OpenAlDevice.h picks the first that works.
//
// Traps: a voice that played to its end reads Stopped but still holds its slot until Stop(); a
// stopped or unknown VoiceId is ignored by every call, so a stale id is harmless. Start returns
// NoVoice when every voice is busy (the sound is dropped). Update() is the once-a-frame step:
// the null device advances its playback clock there, a real device ignores the step.
#include <cstdint>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint64_t;
inline constexpr VoiceId NoVoice = 0;

enum class VoiceState { Stopped, Playing, Paused };

struct VoiceSettings {
    float gain = 1.0f;  // linear, 0 silent
    float pitch = 1.0f;
    bool loop = false;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual std::string_view Name() const = 0;

    // Starts the clip from its beginning on a free voice.
    virtual VoiceId Start(const AudioClip& clip, const VoiceSettings& settings) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    // Silences the voice and frees its slot; the id is dead afterwards.
    virtual void Stop(VoiceId voice) = 0;

    virtual VoiceState State(VoiceId voice) const = 0;
    // Playback position in seconds of the clip.
    virtual float Position(VoiceId voice) const = 0;

    virtual void Update(float unscaledSeconds) = 0;
};

}  // namespace engine
