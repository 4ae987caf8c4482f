#pragma once
// OpenAlDevice: sound through OpenAL Soft to the system's default output.
//
//   std::unique_ptr<engine::AudioDevice> device = engine::OpenAudioDevice();
//   world.Module<engine::AudioSystem>().UseDevice(std::move(device));
//
// OpenAudioDevice() opens OpenAL and, when that fails (no sound card, a CI machine, a server),
// writes one info line and hands out a NullAudioDevice instead, so callers never check.
//
// Backend checklist: every AudioDevice operation is implemented, by a VoiceMixer: the voices are
// mixed in software and limited on the master bus, and a thread of the device's own streams the
// mix to one OpenAL source through a short queue of buffers, so OpenAL never sums sounds past
// full scale. Clips are read where they are, never copied to OpenAL. Update() does nothing: the
// stream runs on its own. Traps: OpenAL has one current context per process, so open one device
// at a time; the sound is up to the queue's length (4 x 1024 samples, 93 ms) behind the calls.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceMixer.h"

namespace engine {

class OpenAlDevice final : public AudioDevice {
public:
    static constexpr std::size_t MaxVoices = VoiceMixer::MaxVoices;
    static constexpr int StreamRate = 44100;
    static constexpr std::size_t StreamBlock = 1024;  // samples a buffer of the queue holds
    static constexpr std::size_t StreamBuffers = 4;

    // The device, or null with the reason in `failure`.
    static std::unique_ptr<OpenAlDevice> Open(std::string& failure);
    ~OpenAlDevice() override;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    std::string_view Name() const override { return _name; }
    VoiceId Start(const AudioClip& clip, const VoiceSettings& settings) override {
        return _mixer.Start(clip, settings);
    }
    void SetGain(VoiceId voice, float gain) override { _mixer.SetGain(voice, gain); }
    void SetPitch(VoiceId voice, float pitch) override { _mixer.SetPitch(voice, pitch); }
    void SetLoop(VoiceId voice, bool loop) override { _mixer.SetLoop(voice, loop); }
    void Pause(VoiceId voice) override { _mixer.Pause(voice); }
    void Resume(VoiceId voice) override { _mixer.Resume(voice); }
    void Stop(VoiceId voice) override { _mixer.Stop(voice); }
    VoiceState State(VoiceId voice) const override { return _mixer.State(voice); }
    float Position(VoiceId voice) const override { return _mixer.Position(voice); }
    void Update(float /*unscaledSeconds*/) override {}

private:
    struct Output;  // the OpenAL device, context, source and buffers

    OpenAlDevice(std::unique_ptr<Output> output, std::string name);
    void Stream();
    // Mixes the next block into the buffer and queues it behind the others.
    void Queue(unsigned buffer);

    std::unique_ptr<Output> _output;
    std::string _name;
    VoiceMixer _mixer;
    std::atomic<bool> _streaming{true};
    std::thread _stream;  // last: it starts once everything it uses is there
};

// OpenAL when it opens, else the null device (with one info line saying why).
std::unique_ptr<AudioDevice> OpenAudioDevice();

}  // namespace engine
