#pragma once
// KeyMapping: SDL's physical key positions (scancodes) to the engine's keys. Private to
// engine/platform (sdl/ holds the headers that show SDL's types).
//
// Scancodes name where a key sits, not what it types, so W/A/S/D steer from the same place on
// AZERTY and QWERTZ keyboards and the backquote is always the key left of 1. Keys the engine has
// no name for give nothing.
#include <optional>

#include <SDL2/SDL_scancode.h>

#include "engine/input/Key.h"

namespace engine {

std::optional<Key> KeyFromScancode(SDL_Scancode scancode);

}  // namespace engine
