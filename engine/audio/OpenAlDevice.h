#pragma once
// OpenAlDevice: sound through OpenAL Soft to the system's default output.
//
//   std::unique_ptr<engine::AudioDevice> device = engine::OpenAudioDevice();
//   world.Module<engine::AudioSystem>().UseDevice(std::move(device));
//
// OpenAudioDevice() opens OpenAL and, when that fails (no sound card, a CI machine, a server),
// writes one info line and hands out a NullAudioDevice instead, so callers never check.
//
// Backend checklist: every AudioDevice operation is implemented. Voices are OpenAL sources,
// created on demand up to MaxVoices and reused; a clip is uploaded to an OpenAL buffer on its
// first Start and kept until the device closes. Update() does nothing: OpenAL plays on its own
// thread. Traps: OpenAL has one current context per process, so open one device at a time;
// pitch reaches OpenAL clamped to 0.01..4.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/SlotPool.h"

namespace engine {

class OpenAlDevice final : public AudioDevice {
public:
    static constexpr std::size_t MaxVoices = 64;

    // The device, or null with the reason in `failure`.
    static std::unique_ptr<OpenAlDevice> Open(std::string& failure);
    ~OpenAlDevice() override;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    std::string_view Name() const override { return _name; }
    VoiceId Start(const AudioClip& clip, const VoiceSettings& settings) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    VoiceState State(VoiceId voice) const override;
    float Position(VoiceId voice) const override;
    void Update(float /*unscaledSeconds*/) override {}

private:
    struct Voice {
        unsigned source = 0;
    };

    struct Output;  // the OpenAL device and context

    OpenAlDevice(std::unique_ptr<Output> output, std::string name);
    const Voice* Find(VoiceId voice) const;
    // An idle source, or a new one while fewer than MaxVoices exist.
    std::optional<unsigned> TakeSource();
    unsigned Buffer(const AudioClip& clip);

    std::unique_ptr<Output> _output;
    std::string _name;
    SlotPool<Voice> _voices;
    std::vector<unsigned> _idleSources;  // made for voices since stopped, kept for the next ones
    std::unordered_map<std::uint64_t, unsigned> _buffers;
};

// OpenAL when it opens, else the null device (with one info line saying why).
std::unique_ptr<AudioDevice> OpenAudioDevice();

}  // namespace engine
