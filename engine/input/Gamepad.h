#pragma once
// Gamepad: the buttons and the left stick of a game controller, independent of any window system.
//
//   if (input.GetGamepadButtonDown(GamepadButton::South)) { ... }   // A on an Xbox layout
//   glm::vec2 stick = input.GamepadStick();                          // dead zone applied, y up
//
// Buttons are named by their place on the pad, as SDL's controller layout names them: South is
// A on an Xbox pad and Cross on a PlayStation one, East is B or Circle. A front end maps its own
// codes onto these. GamepadButton::Count is not a button: it sizes the tables in Input.
//
// The dead zone: sticks rest a little off centre and wobble there, so a tilt no longer than
// kStickDeadZone reads as none, and past it the length is rescaled to start again from 0, so
// the player can still walk slowly. Longer tilts are cut to length 1 (a square pad's corners).
#include <cstddef>

#include <glm/glm.hpp>

namespace engine {

// clang-format off
enum class GamepadButton {
    South, East, West, North,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Start, Back, LeftShoulder, RightShoulder,
    Count
};
// clang-format on

inline constexpr std::size_t kGamepadButtonCount = static_cast<std::size_t>(GamepadButton::Count);
inline constexpr float kStickDeadZone = 0.2f;

// The stick's reading after the dead zone, from its raw tilt (each axis -1..1).
glm::vec2 ApplyStickDeadZone(glm::vec2 tilt);

}  // namespace engine
