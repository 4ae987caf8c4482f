/*
 * Owns the output device and drives the registered sources from one hook in the world's Update
 * phase. Sources add and remove themselves through Register and Unregister, and the list holds
 * plain pointers without owning them.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem::AudioSystem(World& world)
    : _world(world), _device(std::make_unique<NullAudioDevice>()) {
    _sources.reserve(64);
    // The hook captures this, so the destructor has to remove it.
    _hook = world.AddHook(FramePhase::Update, [this] { Step(); });
}

AudioSystem::~AudioSystem() {
    _world.RemoveHook(_hook);
    for (AudioSource* source : _sources) {
        // A source may outlive the system; detaching it keeps its destructor from calling
        // Unregister on a dead object.
        source->Detach();
    }
}

void AudioSystem::UseDevice(std::unique_ptr<AudioDevice> device) {
    if (device == nullptr) {
        Log::Error("AudioSystem::UseDevice was given no device; keeping '{}'", _device->Name());
        return;
    }
    // Voices must stop while _device is still the old one. An id kept across the swap could name a
    // different voice on the new device, since ids may start over.
    for (AudioSource* source : _sources) {
        source->Stop();
    }
    _device = std::move(device);
}

void AudioSystem::Register(AudioSource& source) {
    _sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(_sources, &source);
}

void AudioSystem::Step() {
    const float seconds = _world.GetTime().UnscaledDeltaTime();
    // The device goes first, so a voice that ends in this frame already reads Stopped when its
    // source looks for finished voices.
    _device->Update(seconds);
    for (AudioSource* source : _sources) {
        source->Step(seconds);
    }
}

}  // namespace engine
