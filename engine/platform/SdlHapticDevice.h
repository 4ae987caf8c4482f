#pragma once
// SdlHapticDevice: vibrations as the rumble of the first SDL haptic device, or else of the first
// game controller that can rumble. The device class stays in the .cpp with SDL's types; callers
// get it as a HapticDevice.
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
#include <memory>

#include "engine/haptics/HapticDevice.h"

namespace engine {

// SDL's rumble device when one is attached, else a LogHapticDevice; logs which it chose.
std::unique_ptr<HapticDevice> OpenHapticDevice();

}  // namespace engine
