/*
 * Turns haptic calls into SDL rumbles. Opening tries SDL's haptic devices first, then game
 * controllers, and falls back to a device that writes to the log, so the caller gets a device
 * either way. Presets, emphases and constants are each reduced to a strength, a frequency and a
 * length, and meet in one function that drives whichever handle is held. Each successful start of
 * an SDL subsystem is matched by one quit: in the search when it finds nothing, otherwise in the
 * device's destructor.
 */
#include "engine/platform/SdlHapticDevice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/haptics/LogHapticDevice.h"

namespace engine {
namespace {

// One preset as a rumble: strength and frequency run from 0 to 1 and go to the motors without
// clamping, so the table itself must keep to that range.
struct PresetRumble {
    float strength;
    float frequency;
    std::uint32_t milliseconds;
};

// A rumble motor cannot play a phone's crisp patterns; the table keeps their ranking instead:
// selections are faint ticks, failures long and strong, rigid impacts short and hard, soft ones
// long and gentle. In the order of HapticPreset.
constexpr std::array<PresetRumble, 9> PresetRumbles{{
    {0.25f, 0.7f, 20},  // Selection
    {0.5f, 0.5f, 80},   // Success
    {0.7f, 0.4f, 120},  // Warning
    {0.9f, 0.2f, 200},  // Failure
    {0.3f, 0.6f, 30},   // LightImpact
    {0.55f, 0.5f, 40},  // MediumImpact
    {0.85f, 0.3f, 50},  // HeavyImpact
    {1.0f, 0.9f, 25},   // RigidImpact
    {0.45f, 0.1f, 70},  // SoftImpact
}};

// An emphasis comes without a duration, so it gets this one.
constexpr std::uint32_t EmphasisMilliseconds = 50;
// Longer than any vibration a player should feel; keeps a wild duration from overflowing the
// milliseconds or reaching SDL's "forever".
constexpr float MaxConstantSeconds = 60.0f;

// Written so that NaN reads as 0.
float Unit(float value) {
    // A comparison with NaN is false, so NaN takes the 0 branch, as negative values do; 1.5
    // becomes 1.
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

std::uint32_t Milliseconds(float seconds) {
    // NaN and negative durations become 0. 0.25 s gives 250 ms, and 90 s is cut to 60 s, or 60000
    // ms.
    const float capped = seconds > 0.0f ? std::min(seconds, MaxConstantSeconds) : 0.0f;
    return static_cast<std::uint32_t>(std::lround(capped * 1000.0f));
}

// share 0..1 of the frequency that belongs to this motor; both motors run full at the middle.
Uint16 Motor(float strength, float share) {
    // SoftImpact has strength 0.45 and frequency 0.1. The low motor gets share 0.9, which doubles
    // past 1 and is capped, so it runs at 0.45 * 65535, or 29491; the high motor gets share 0.1,
    // so 0.45 * 0.2 * 65535, or 5898. With both inputs within 0..1 the result cannot exceed 65535
    // and fits the Uint16.
    return static_cast<Uint16>(std::lround(strength * std::min(1.0f, 2.0f * share) * 0xFFFF));
}

// SDL may have no name for a device, and a std::string must not be built from a null pointer.
std::string NameOr(const char* name, std::string_view fallback) {
    return name != nullptr ? std::string(name) : std::string(fallback);
}

// Owns one open SDL handle together with one start of the subsystem it belongs to. Copying is
// deleted because a second owner would close the handle and quit the subsystem again.
class SdlHapticDevice final : public HapticDevice {
public:
    // The device, or null with the reason in `failure`.
    static std::unique_ptr<SdlHapticDevice> Open(std::string& failure);
    ~SdlHapticDevice() override;
    SdlHapticDevice(const SdlHapticDevice&) = delete;
    SdlHapticDevice& operator=(const SdlHapticDevice&) = delete;

    // The view points into the device's own string, so it is valid only while the device lives.
    std::string_view Name() const override { return _name; }
    void PlayPreset(HapticPreset preset) override;
    void PlayEmphasis(float amplitude, float frequency) override;
    void PlayConstant(float amplitude, float frequency, float seconds) override;

private:
    // Takes over the handle and the caller's start of its subsystem; exactly one of the two
    // pointers must be non-null.
    SdlHapticDevice(SDL_Haptic* haptic, SDL_GameController* controller, std::string name);
    static std::unique_ptr<SdlHapticDevice> OpenFirstHaptic(std::string& reason);
    static std::unique_ptr<SdlHapticDevice> OpenFirstController(std::string& reason);
    void Rumble(float strength, float frequency, std::uint32_t milliseconds);

    // Which of these two is set decides both how a rumble is played and what the destructor
    // releases.
    SDL_Haptic* _haptic = nullptr;
    SDL_GameController* _controller = nullptr;
    std::string _name;
    // Set by the first failure and not cleared by a later success.
    bool _failureLogged = false;
};

SdlHapticDevice::SdlHapticDevice(SDL_Haptic* haptic, SDL_GameController* controller,
                                 std::string name)
    : _haptic(haptic), _controller(controller), _name(std::move(name)) {}

// The handle is closed before its subsystem quits, since quitting first would leave the close with
// a handle SDL has already torn down.
SdlHapticDevice::~SdlHapticDevice() {
    if (_haptic != nullptr) {
        SDL_HapticClose(_haptic);
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    if (_controller != nullptr) {
        SDL_GameControllerClose(_controller);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

// Haptic devices win over controllers when both are present. Each search leaves its own reason,
// and both go into the message, so the log tells why neither was usable.
std::unique_ptr<SdlHapticDevice> SdlHapticDevice::Open(std::string& failure) {
    std::string hapticReason;
    if (auto device = OpenFirstHaptic(hapticReason)) {
        return device;
    }
    std::string controllerReason;
    if (auto device = OpenFirstController(controllerReason)) {
        return device;
    }
    failure = fmt::format("No rumble device ({}; {})", hapticReason, controllerReason);
    return nullptr;
}

std::unique_ptr<SdlHapticDevice> SdlHapticDevice::OpenFirstHaptic(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        reason = fmt::format("SDL haptics unavailable: {}", SDL_GetError());
        return nullptr;
    }
    // SDL reports an error here as a negative count, which simply runs no pass and ends in the "no
    // haptic device" reason.
    for (int index = 0; index < SDL_NumHaptics(); ++index) {
        SDL_Haptic* haptic = SDL_HapticOpen(index);
        if (haptic == nullptr) {
            continue;
        }
        // SDL requires the rumble to be initialised before it can be played, so a device that
        // fails this step is passed over like one without rumble.
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            // From here the new device owns the handle and the subsystem start, so this path must
            // not quit SDL haptics.
            return std::unique_ptr<SdlHapticDevice>(new SdlHapticDevice(
                haptic, nullptr, NameOr(SDL_HapticName(index), "haptic device")));
        }
        // The device opened but cannot rumble; it is released before the next index is tried.
        SDL_HapticClose(haptic);
    }
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    reason = "no haptic device that rumbles";
    return nullptr;
}

// Works like the search for haptic devices, but goes through the joystick list, where SDL also
// counts joysticks it has no controller mapping for; those are skipped.
std::unique_ptr<SdlHapticDevice> SdlHapticDevice::OpenFirstController(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        reason = fmt::format("SDL game controllers unavailable: {}", SDL_GetError());
        return nullptr;
    }
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_IsGameController(index) != SDL_TRUE) {
            continue;
        }
        SDL_GameController* controller = SDL_GameControllerOpen(index);
        if (controller == nullptr) {
            continue;
        }
        // Rumble support can be asked only of an open controller, so each candidate is opened
        // first and closed again if it has none.
        if (SDL_GameControllerHasRumble(controller) == SDL_TRUE) {
            return std::unique_ptr<SdlHapticDevice>(
                new SdlHapticDevice(nullptr, controller,
                                    NameOr(SDL_GameControllerName(controller), "game controller")));
        }
        SDL_GameControllerClose(controller);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    reason = "no game controller that rumbles";
    return nullptr;
}

void SdlHapticDevice::PlayPreset(HapticPreset preset) {
    const auto index = static_cast<std::size_t>(preset);
    // The enum value is the table index, so a value cast from a number outside the enum is stopped
    // here instead of reading past the table. A negative one becomes a huge index and is caught
    // too.
    if (index >= PresetRumbles.size()) {
        Log::Warning("Haptic preset {} does not exist; nothing played", index);
        return;
    }
    const PresetRumble& rumble = PresetRumbles[index];
    Rumble(rumble.strength, rumble.frequency, rumble.milliseconds);
}

void SdlHapticDevice::PlayEmphasis(float amplitude, float frequency) {
    // Callers' values are clamped here because the motor arithmetic relies on the range 0..1.
    Rumble(Unit(amplitude), Unit(frequency), EmphasisMilliseconds);
}

void SdlHapticDevice::PlayConstant(float amplitude, float frequency, float seconds) {
    Rumble(Unit(amplitude), Unit(frequency), Milliseconds(seconds));
}

// The one place that plays anything; strength and frequency must already lie within 0..1. A
// controller is preferred by its pointer, and without one the haptic handle must be set, which
// both searches ensure. The low-frequency motor comes first in SDL's call, so it receives the
// complement of the frequency.
void SdlHapticDevice::Rumble(float strength, float frequency, std::uint32_t milliseconds) {
    const int result =
        _controller != nullptr
            ? SDL_GameControllerRumble(_controller, Motor(strength, 1.0f - frequency),
                                       Motor(strength, frequency), milliseconds)
            : SDL_HapticRumblePlay(_haptic, strength, milliseconds);
    if (result != 0 && !_failureLogged) {
        _failureLogged = true;
        Log::Warning("Rumble on '{}' failed: {}; further failures are not logged", _name,
                     SDL_GetError());
    }
}

}  // namespace

// Never returns null: when both searches fail, their reasons go to the log and the log device
// stands in.
std::unique_ptr<HapticDevice> OpenHapticDevice() {
    std::string failure;
    if (auto device = SdlHapticDevice::Open(failure)) {
        Log::Info("Haptic output: {}", device->Name());
        return device;
    }
    Log::Info("{}; vibrations go to the log (log haptic device)", failure);
    return std::make_unique<LogHapticDevice>();
}

}  // namespace engine
