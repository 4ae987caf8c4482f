#pragma once
// VoiceMixer: the software mix behind a real device. It plays voices (a clip each, with gain,
// pitch and loop) into one stream of mono samples at the output rate and passes the sum through
// the master bus's PeakLimiter, so nothing clips whatever plays at once.
//
//   VoiceMixer mixer(44100);
//   VoiceId voice = mixer.Start(clip, {.gain = 0.5f});    // from the game's thread
//   mixer.Mix(block);                                     // from the device's stream thread
//
// Every call is safe from any thread: one lock guards the voices, held by Mix for one block.
// A clip still rendering (AudioClip::RenderInBackground, started here) holds its voice silent at
// its start until the samples are there, so a long tune never stalls the stream. A gain change
// glides over one block instead of stepping. Clips are read at their own rate and pitch with
// linear interpolation. Traps: Start returns NoVoice once MaxVoices voices are live (the sound is
// dropped); a voice that played to its end reads Stopped and holds its slot until Stop().
#include <cstddef>
#include <mutex>
#include <span>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/core/SlotPool.h"

namespace engine {

class VoiceMixer {
public:
    static constexpr std::size_t MaxVoices = 64;

    explicit VoiceMixer(int sampleRate, PeakLimiter::Settings limiter = {});

    VoiceId Start(const AudioClip& clip, const VoiceSettings& settings);
    void SetGain(VoiceId voice, float gain);
    void SetPitch(VoiceId voice, float pitch);
    void SetLoop(VoiceId voice, bool loop);
    void Pause(VoiceId voice);
    void Resume(VoiceId voice);
    void Stop(VoiceId voice);
    VoiceState State(VoiceId voice) const;
    float Position(VoiceId voice) const;

    // Replaces the samples with the next ones of the mix, full scale +-1.
    void Mix(std::span<float> samples);
    int SampleRate() const { return _sampleRate; }

private:
    struct Voice {
        ClipPtr clip;
        VoiceSettings settings;
        VoiceState state = VoiceState::Playing;
        double position = 0.0;   // in samples of the clip
        float heardGain = 0.0f;  // the gain the last block ended at
    };
    using Pool = SlotPool<Voice>;

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    void MixVoice(Voice& voice, std::span<float> samples) const;

    int _sampleRate;
    mutable std::mutex _mutex;
    Pool _voices;
    PeakLimiter _limiter;
};

}  // namespace engine
