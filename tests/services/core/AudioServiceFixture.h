/*
 * Gives derived tests a world, an audio service with the default configuration and a null device
 * they can inspect. Time moves only through Run, which ticks the world in fixed steps.
 */
#pragma once
// A world with a null audio device, an audio service on it and an in-memory preference store.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "services/core/AudioService.h"

namespace farmshop {

class AudioServiceFixture : public testing::Test {
protected:
    static constexpr float kFrame = 0.1f;

    AudioServiceFixture() {
        auto null = std::make_unique<engine::NullAudioDevice>();
        // Kept before ownership passes to the audio system, for reading the device's record later.
        device = null.get();
        audio.UseDevice(std::move(null));
    }

    static engine::ClipPtr MakeClip(const char* name, float seconds) {
        return engine::AudioClip::Make(
            name, 1000, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 100));
    }
    void Run(float seconds) {
        // The small margin absorbs rounding in the summed steps, so Run(0.3f) makes three ticks
        // and not four.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) {
            world.Tick(kFrame);
        }
    }

    // The order matters: the audio system belongs to the world and the service is built on it, so
    // the service is also destroyed before the world.
    engine::World world;
    engine::AudioSystem& audio = world.Module<engine::AudioSystem>();
    engine::NullAudioDevice* device = nullptr;
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    AudioService service{audio, AudioServiceConfig{}};
};

}  // namespace farmshop
