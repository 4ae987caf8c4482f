#pragma once
// AudioSystem: the world's audio — the output device, the mixer and every AudioSource, stepped
// once a frame.
//
//   AudioSystem& audio = world.Module<AudioSystem>();          // or AudioSystem::Of(component)
//   audio.UseDevice(OpenAudioDevice());                        // at start-up; null device until
//   then audio.Mixer().SetFloat("MusicVolume", -6.0f); AudioSource source(audio);
//
// Each frame, in the Update phase after the components' Update (and after hooks added before it),
// the device advances by the unscaled frame time, then every source releases its finished voices,
// steps its volume fade and hands a changed gain (its own, or its mixer group's) to the device.
// A steady frame allocates nothing. Traps: UseDevice stops every source first, since voices live
// on the old device; the mixer is built with the standard layout (see AudioMixer.h).
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"

namespace engine {

class AudioSource;

class AudioSystem final : public WorldModule {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& Of(const Component& component) {
        return component.GetWorld().Module<AudioSystem>();
    }

    void UseDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& Device() { return *_device; }
    AudioMixer& Mixer() { return _mixer; }
    World& GetWorld() { return _world; }
    std::size_t SourceCount() const { return _sources.size(); }

private:
    friend class AudioSource;
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Step();

    World& _world;
    World::HookId _hook;
    std::unique_ptr<AudioDevice> _device;
    AudioMixer _mixer;
    std::vector<AudioSource*> _sources;
};

}  // namespace engine
