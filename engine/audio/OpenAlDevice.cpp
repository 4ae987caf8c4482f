/*
 * Plays the output of a software mixer through a single OpenAL source. Open acquires the device,
 * context, source and buffers, and the constructor then starts a thread that keeps refilling those
 * buffers with mixed blocks. The destructor ends that thread before it releases what the thread
 * uses. OpenAudioDevice wraps this with a fall back to the silent device.
 */
#include "engine/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Well inside one block's 23 ms, so the queue never runs dry on a loaded machine.
constexpr auto kStreamPoll = std::chrono::milliseconds(4);

}  // namespace

// The raw handles have no destructor of their own: Open releases them when a step fails,
// ~OpenAlDevice otherwise. The mix and pcm blocks live here so that Queue can reuse them for every
// block.
struct OpenAlDevice::Output {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALuint source = 0;
    std::array<ALuint, StreamBuffers> buffers{};
    std::array<float, StreamBlock> mix{};
    // Stereo, the mix in both channels: OpenAL pans a mono source 3 dB down each side, and
    // direct channels keep the limiter's ceiling the output's ceiling.
    std::array<std::int16_t, StreamBlock * 2> pcm{};
};

// Returns null and fills in failure when a step fails, after undoing the steps before it in
// reverse order.
std::unique_ptr<OpenAlDevice> OpenAlDevice::Open(std::string& failure) {
    // OpenAL Soft writes its own error lines when no card answers; ours says it once. A log
    // level the user set is kept.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    auto output = std::make_unique<Output>();
    output->device = alcOpenDevice(nullptr);
    if (output->device == nullptr) {
        failure = "OpenAL found no output device";
        return nullptr;
    }
    output->context = alcCreateContext(output->device, nullptr);
    // Covers two cases, no context at all or one that cannot be made current, hence the null test
    // before destroying it.
    if (output->context == nullptr || alcMakeContextCurrent(output->context) == ALC_FALSE) {
        failure = "OpenAL could not start a context on the output device";
        if (output->context != nullptr) {
            alcDestroyContext(output->context);
        }
        alcCloseDevice(output->device);
        return nullptr;
    }
    alGenSources(1, &output->source);
    alGenBuffers(static_cast<ALsizei>(StreamBuffers), output->buffers.data());
    // OpenAL holds an error until it is read, so one check covers both calls above.
    if (alGetError() != AL_NO_ERROR) {
        failure = "OpenAL could not make a source and buffers to stream to";
        // A context has to stop being current before it is destroyed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(output->context);
        alcCloseDevice(output->device);
        return nullptr;
    }
    // The attribute belongs to the extension; setting it without the extension would be an OpenAL
    // error.
    if (alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE) {
        alSourcei(output->source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    }
    const ALCchar* name = alcGetString(output->device, ALC_DEVICE_SPECIFIER);
    return std::unique_ptr<OpenAlDevice>(
        new OpenAlDevice(std::move(output), name != nullptr ? name : "OpenAL"));
}

// Stream starts running while the object is still being constructed. Members are initialised in
// the order of their declaration, so everything the thread uses must be declared before _stream.
OpenAlDevice::OpenAlDevice(std::unique_ptr<Output> output, std::string name)
    : _output(std::move(output)),
      _name(std::move(name)),
      _mixer(StreamRate),
      _stream([this] { Stream(); }) {}

OpenAlDevice::~OpenAlDevice() {
    // The flag ends the loop in Stream, and the join waits until the thread has left it, so
    // nothing touches the source or buffers while they are deleted.
    _streaming = false;
    _stream.join();
    alSourceStop(_output->source);
    // Buffers still attached to a source cannot be deleted; setting buffer 0 on the stopped source
    // empties its queue.
    alSourcei(_output->source, AL_BUFFER, 0);
    alDeleteSources(1, &_output->source);
    alDeleteBuffers(static_cast<ALsizei>(StreamBuffers), _output->buffers.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_output->context);
    alcCloseDevice(_output->device);
}

void OpenAlDevice::Queue(unsigned buffer) {
    _mixer.Mix(_output->mix);
    for (std::size_t i = 0; i < StreamBlock; ++i) {
        // Clamping first keeps a loud mix from overflowing 16 bits: 0.5 becomes 16384, while 1.0
        // and 1.5 both become 32767.
        const auto sample = static_cast<std::int16_t>(
            std::lround(std::clamp(_output->mix[i], -1.0f, 1.0f) * 32767.0f));
        _output->pcm[2 * i] = sample;
        _output->pcm[2 * i + 1] = sample;
    }
    // OpenAL copies the samples during this call, so pcm can be overwritten for the next block at
    // once. The size is in bytes, not samples.
    alBufferData(buffer, AL_FORMAT_STEREO16, _output->pcm.data(),
                 static_cast<ALsizei>(_output->pcm.size() * sizeof(std::int16_t)), StreamRate);
    alSourceQueueBuffers(_output->source, 1, &buffer);
}

void OpenAlDevice::Stream() {
    // Every buffer is filled before playback starts, so the source begins with a full queue.
    for (const ALuint buffer : _output->buffers) {
        Queue(buffer);
    }
    alSourcePlay(_output->source);
    while (_streaming) {
        ALint processed = 0;
        alGetSourcei(_output->source, AL_BUFFERS_PROCESSED, &processed);
        // Only buffers the source has finished with can be unqueued. They come back oldest first
        // and rejoin the end of the queue with a fresh block, so the order of the sound is kept.
        for (ALint i = 0; i < processed; ++i) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(_output->source, 1, &buffer);
            Queue(buffer);
        }
        // A queue that ran dry stops the source; it plays on from the fresh blocks.
        ALint state = AL_PLAYING;
        alGetSourcei(_output->source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            alSourcePlay(_output->source);
        }
        std::this_thread::sleep_for(kStreamPoll);
    }
}

// The caller gets a device either way; a failed Open is logged with its reason and replaced by the
// null device.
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
