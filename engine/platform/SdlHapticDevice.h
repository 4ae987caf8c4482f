#pragma once
// SdlHapticDevice: vibrations as the rumble of the first SDL haptic device, or else of the first
// game controller that can rumble.
//
//   world.Module<engine::Haptics>().UseDevice(engine::OpenHapticDevice());
//
// OpenHapticDevice() opens SDL's device and, when there is none (a desktop without a gamepad, a
// CI machine), writes one info line and hands out a LogHapticDevice instead, so callers never
// check. The device keeps its SDL subsystem (haptics or game controllers) started while it lives.
//
// Backend checklist: a rumble has only a strength and a length. Presets play a fixed strength and
// length each (see the table in the .cpp); an emphasis is a 50 ms rumble of its amplitude; a
// constant rumbles its amplitude for its duration (capped at a minute). On a game controller the
// frequency shifts the strength from the low-frequency motor (0) to the high-frequency one (1),
// both full at 0.5; a plain haptic device has one strength and ignores the frequency. Values
// outside 0..1 are clamped. Traps: each pattern cuts off the one still playing, as SDL does; a
// controller's rumble ends only while SDL's events are pumped (the front end does that). A
// failing rumble is logged once per device, then dropped silently.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/haptics/HapticDevice.h"

struct _SDL_Haptic;
struct _SDL_GameController;

namespace engine {

class SdlHapticDevice final : public HapticDevice {
public:
    // The device, or null with the reason in `failure`.
    static std::unique_ptr<SdlHapticDevice> Open(std::string& failure);
    ~SdlHapticDevice() override;
    SdlHapticDevice(const SdlHapticDevice&) = delete;
    SdlHapticDevice& operator=(const SdlHapticDevice&) = delete;

    std::string_view Name() const override { return _name; }
    void PlayPreset(HapticPreset preset) override;
    void PlayEmphasis(float amplitude, float frequency) override;
    void PlayConstant(float amplitude, float frequency, float seconds) override;

private:
    SdlHapticDevice(_SDL_Haptic* haptic, _SDL_GameController* controller, std::string name);
    static std::unique_ptr<SdlHapticDevice> OpenFirstHaptic(std::string& reason);
    static std::unique_ptr<SdlHapticDevice> OpenFirstController(std::string& reason);
    void Rumble(float strength, float frequency, std::uint32_t milliseconds);

    _SDL_Haptic* _haptic = nullptr;
    _SDL_GameController* _controller = nullptr;
    std::string _name;
    bool _failureLogged = false;
};

// SDL's rumble device when one is attached, else a LogHapticDevice; logs which it chose.
std::unique_ptr<HapticDevice> OpenHapticDevice();

}  // namespace engine
