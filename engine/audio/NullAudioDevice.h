#pragma once
// NullAudioDevice: the silent device of tests, CI and headless runs. It keeps every voice the
// way a real device would — clip, gain, pitch, loop, playing or paused, playback position — so
// tests and run reports can see what would be heard.
//
//   auto device = std::make_unique<engine::NullAudioDevice>();
//   engine::NullAudioDevice& heard = *device;
//   world.Module<engine::AudioSystem>().UseDevice(std::move(device));
//   ...
//   EXPECT_EQ(heard.Started().back().clip, "ping");
//   EXPECT_FLOAT_EQ(heard.Voices().front().gain, 0.5f);
//
// Playback runs on the frame clock: each Update(seconds) moves every playing voice on by seconds
// times its pitch; a voice that passes the end of its clip stops (position back to 0) unless it
// loops. Started() keeps the most recent StartHistory starts, StartCount() counts them all.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

struct NullVoice {
    VoiceId id = NoVoice;
    std::string clip;
    float length = 0.0f;
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    VoiceState state = VoiceState::Playing;
    float position = 0.0f;
};

struct NullStart {
    std::string clip;
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
};

class NullAudioDevice final : public AudioDevice {
public:
    static constexpr std::size_t StartHistory = 4096;

    explicit NullAudioDevice(std::size_t maxVoices = 64) : _maxVoices(maxVoices) {}

    std::string_view Name() const override { return "null"; }
    VoiceId Start(const AudioClip& clip, const VoiceSettings& settings) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    VoiceState State(VoiceId voice) const override;
    float Position(VoiceId voice) const override;
    void Update(float unscaledSeconds) override;

    // Voices holding a slot, oldest first.
    const std::vector<NullVoice>& Voices() const { return _voices; }
    const NullVoice* Find(VoiceId voice) const;
    std::size_t PlayingCount() const;
    const std::deque<NullStart>& Started() const { return _started; }
    std::uint64_t StartCount() const { return _startCount; }

private:
    NullVoice* Lookup(VoiceId voice);

    std::size_t _maxVoices;
    std::vector<NullVoice> _voices;
    std::deque<NullStart> _started;
    std::uint64_t _startCount = 0;
    VoiceId _nextId = 1;
};

}  // namespace engine
