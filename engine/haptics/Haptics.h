#pragma once
// Haptics: the world's vibration output — holds the current HapticDevice and plays the three
// kinds of pattern on it.
//
//   engine::Haptics& haptics = world.Module<engine::Haptics>();   // or Haptics::Of(component)
//   haptics.UseDevice(engine::OpenHapticDevice());                // at start-up (platform layer)
//   haptics.PlayPreset(engine::HapticPreset::Success);
//
// Until UseDevice is called the device is a LogHapticDevice, so every pattern is visible in the
// log of a headless run. Traps: play through the module rather than keeping Device(): UseDevice
// destroys the old device. Whether the player wants vibrations is the game's settings' business,
// not checked here.
#include <memory>

#include "engine/core/World.h"
#include "engine/haptics/HapticDevice.h"

namespace engine {

class Haptics final : public WorldModule {
public:
    explicit Haptics(World& world);

    static Haptics& Of(const Component& component) {
        return component.GetWorld().Module<Haptics>();
    }

    void UseDevice(std::unique_ptr<HapticDevice> device);
    HapticDevice& Device() { return *_device; }

    void PlayPreset(HapticPreset preset) { _device->PlayPreset(preset); }
    void PlayEmphasis(float amplitude, float frequency) {
        _device->PlayEmphasis(amplitude, frequency);
    }
    void PlayConstant(float amplitude, float frequency, float seconds) {
        _device->PlayConstant(amplitude, frequency, seconds);
    }

private:
    std::unique_ptr<HapticDevice> _device;
};

}  // namespace engine
