#include "engine/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr unsigned kIndexBits = 16;
constexpr VoiceId kIndexMask = (1u << kIndexBits) - 1;

VoiceId MakeVoice(std::size_t index, std::uint16_t generation) {
    return (static_cast<VoiceId>(generation) << kIndexBits) | static_cast<VoiceId>(index);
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
    _slots.reserve(MaxVoices);
}

OpenAlDevice::~OpenAlDevice() {
    for (const Slot& slot : _slots) {
        alSourceStop(slot.source);
        alDeleteSources(1, &slot.source);
    }
    for (const auto& [id, buffer] : _buffers) {
        alDeleteBuffers(1, &buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_output->context);
    alcCloseDevice(_output->device);
}

const OpenAlDevice::Slot* OpenAlDevice::Find(VoiceId voice) const {
    const std::size_t index = voice & kIndexMask;
    if (index >= _slots.size()) {
        return nullptr;
    }
    const Slot& slot = _slots[index];
    const bool current = slot.busy && slot.generation == (voice >> kIndexBits);
    return current ? &slot : nullptr;
}

int OpenAlDevice::FreeSlot() {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        if (!_slots[i].busy) {
            return static_cast<int>(i);
        }
    }
    if (_slots.size() >= MaxVoices) {
        return -1;
    }
    Slot slot;
    alGenSources(1, &slot.source);
    if (alGetError() != AL_NO_ERROR) {
        return -1;
    }
    _slots.push_back(slot);
    return static_cast<int>(_slots.size() - 1);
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
    const int index = FreeSlot();
    if (buffer == 0 || index < 0) {
        return NoVoice;
    }
    Slot& slot = _slots[static_cast<std::size_t>(index)];
    slot.busy = true;
    const VoiceId voice = MakeVoice(static_cast<std::size_t>(index), slot.generation);
    alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(buffer));
    SetGain(voice, settings.gain);
    SetPitch(voice, settings.pitch);
    SetLoop(voice, settings.loop);
    alSourcePlay(slot.source);
    return voice;
}

void OpenAlDevice::SetGain(VoiceId voice, float gain) {
    if (const Slot* slot = Find(voice)) {
        alSourcef(slot->source, AL_GAIN, std::max(gain, 0.0f));
    }
}

void OpenAlDevice::SetPitch(VoiceId voice, float pitch) {
    if (const Slot* slot = Find(voice)) {
        alSourcef(slot->source, AL_PITCH, std::clamp(pitch, 0.01f, 4.0f));
    }
}

void OpenAlDevice::SetLoop(VoiceId voice, bool loop) {
    if (const Slot* slot = Find(voice)) {
        alSourcei(slot->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void OpenAlDevice::Pause(VoiceId voice) {
    if (const Slot* slot = Find(voice)) {
        alSourcePause(slot->source);
    }
}

void OpenAlDevice::Resume(VoiceId voice) {
    if (State(voice) == VoiceState::Paused) {
        alSourcePlay(Find(voice)->source);
    }
}

void OpenAlDevice::Stop(VoiceId voice) {
    const Slot* found = Find(voice);
    if (found == nullptr) {
        return;
    }
    Slot& slot = _slots[voice & kIndexMask];
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0);
    slot.busy = false;
    slot.generation =
        static_cast<std::uint16_t>(slot.generation == 0xffff ? 1 : slot.generation + 1);
}

VoiceState OpenAlDevice::State(VoiceId voice) const {
    const Slot* slot = Find(voice);
    if (slot == nullptr) {
        return VoiceState::Stopped;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(slot->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) {
        return VoiceState::Playing;
    }
    return state == AL_PAUSED ? VoiceState::Paused : VoiceState::Stopped;
}

float OpenAlDevice::Position(VoiceId voice) const {
    const Slot* slot = Find(voice);
    if (slot == nullptr) {
        return 0.0f;
    }
    ALfloat seconds = 0.0f;
    alGetSourcef(slot->source, AL_SEC_OFFSET, &seconds);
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
