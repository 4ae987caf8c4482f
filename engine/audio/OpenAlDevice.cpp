#include "engine/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A VoiceId carries the voice's whole pool id: the generation above, the slot index below.
template <class Id>
VoiceId ToVoiceId(Id id) {
    return (static_cast<VoiceId>(id.generation) << 32) | id.index;
}

template <class Id>
Id FromVoiceId(VoiceId voice) {
    return {static_cast<std::uint32_t>(voice), static_cast<std::uint32_t>(voice >> 32)};
}

}  // namespace

struct OpenAlDevice::Output {
    ALCdevice* device;
    ALCcontext* context;
};

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open(std::string& failure) {
    // OpenAL Soft writes its own error lines when no card answers; ours says it once. A log
    // level the user set is kept.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        failure = "OpenAL found no output device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        failure = "OpenAL could not start a context on the output device";
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(
        std::make_unique<Output>(Output{device, context}), name != nullptr ? name : "OpenAL"));
}

OpenAlDevice::OpenAlDevice(std::unique_ptr<Output> output, std::string name)
    : _output(std::move(output)), _name(std::move(name)) {
    _idleSources.reserve(MaxVoices);
}

OpenAlDevice::~OpenAlDevice() {
    _voices.ForEach([](const Voice& voice) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    });
    alDeleteSources(static_cast<ALsizei>(_idleSources.size()), _idleSources.data());
    for (const auto& [id, buffer] : _buffers) {
        alDeleteBuffers(1, &buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_output->context);
    alcCloseDevice(_output->device);
}

const OpenAlDevice::Voice* OpenAlDevice::Find(VoiceId voice) const {
    return _voices.Find(FromVoiceId<SlotPool<Voice>::Id>(voice));
}

std::optional<unsigned> OpenAlDevice::TakeSource() {
    if (!_idleSources.empty()) {
        const unsigned source = _idleSources.back();
        _idleSources.pop_back();
        return source;
    }
    if (_voices.Size() >= MaxVoices) {
        return std::nullopt;
    }
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        return std::nullopt;
    }
    return source;
}

unsigned OpenAlDevice::Buffer(const AudioClip& clip) {
    auto found = _buffers.find(clip.Id());
    if (found != _buffers.end()) {
        return found->second;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto bytes = static_cast<ALsizei>(clip.Samples().size() * sizeof(std::int16_t));
    alBufferData(buffer, AL_FORMAT_MONO16, clip.Samples().data(), bytes, clip.SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Log::Warning("Audio clip '{}' could not be handed to OpenAL and stays silent", clip.Name());
        buffer = 0;
    }
    _buffers.emplace(clip.Id(), buffer);
    return buffer;
}

VoiceId OpenAlDevice::Start(const AudioClip& clip, const VoiceSettings& settings) {
    const ALuint buffer = Buffer(clip);
    const std::optional<unsigned> source = buffer != 0 ? TakeSource() : std::nullopt;
    if (!source) {
        return NoVoice;
    }
    const VoiceId voice = ToVoiceId(_voices.Add({*source}));
    alSourcei(*source, AL_BUFFER, static_cast<ALint>(buffer));
    SetGain(voice, settings.gain);
    SetPitch(voice, settings.pitch);
    SetLoop(voice, settings.loop);
    alSourcePlay(*source);
    return voice;
}

void OpenAlDevice::SetGain(VoiceId voice, float gain) {
    if (const Voice* found = Find(voice)) {
        alSourcef(found->source, AL_GAIN, std::max(gain, 0.0f));
    }
}

void OpenAlDevice::SetPitch(VoiceId voice, float pitch) {
    if (const Voice* found = Find(voice)) {
        alSourcef(found->source, AL_PITCH, std::clamp(pitch, 0.01f, 4.0f));
    }
}

void OpenAlDevice::SetLoop(VoiceId voice, bool loop) {
    if (const Voice* found = Find(voice)) {
        alSourcei(found->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void OpenAlDevice::Pause(VoiceId voice) {
    if (const Voice* found = Find(voice)) {
        alSourcePause(found->source);
    }
}

void OpenAlDevice::Resume(VoiceId voice) {
    if (State(voice) == VoiceState::Paused) {
        alSourcePlay(Find(voice)->source);
    }
}

void OpenAlDevice::Stop(VoiceId voice) {
    const Voice* found = Find(voice);
    if (found == nullptr) {
        return;
    }
    const unsigned source = found->source;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    _idleSources.push_back(source);
    _voices.Remove(FromVoiceId<SlotPool<Voice>::Id>(voice));
}

VoiceState OpenAlDevice::State(VoiceId voice) const {
    const Voice* found = Find(voice);
    if (found == nullptr) {
        return VoiceState::Stopped;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(found->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) {
        return VoiceState::Playing;
    }
    return state == AL_PAUSED ? VoiceState::Paused : VoiceState::Stopped;
}

float OpenAlDevice::Position(VoiceId voice) const {
    const Voice* found = Find(voice);
    if (found == nullptr) {
        return 0.0f;
    }
    ALfloat seconds = 0.0f;
    alGetSourcef(found->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

std::unique_ptr<AudioDevice> OpenAudioDevice() {
    std::string failure;
    if (auto device = OpenAlDevice::Open(failure)) {
        Log::Info("Audio output: {}", device->Name());
        return device;
    }
    Log::Info("{}; sound is silent (null audio device)", failure);
    return std::make_unique<NullAudioDevice>();
}

}  // namespace engine
