/*
 * Translates a scancode in two steps: letters and the digits 1 to 9 by their distance from the
 * start of their run, the remaining keys through a switch. It keeps no state, so a key's press and
 * release give the same Key.
 */
#include "engine/platform/sdl/KeyMapping.h"

namespace engine {
namespace {

// Relies on Key numbering A to Z and Alpha1 to Alpha9 without gaps, in SDL's order. SDL_SCANCODE_D
// lies 3 after SDL_SCANCODE_A, so it gives Key::A + 3; a value inserted into either run of Key
// would shift the keys after it.
Key Offset(Key first, int offset) {
    return static_cast<Key>(static_cast<int>(first) + offset);
}

}  // namespace

std::optional<Key> KeyFromScancode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return Offset(Key::A, scancode - SDL_SCANCODE_A);
    }
    // SDL orders the digit row 1..9, 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return Offset(Key::Alpha1, scancode - SDL_SCANCODE_1);
    }
    switch (scancode) {
        case SDL_SCANCODE_0:
            return Key::Alpha0;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:  // the back button of phones and remotes
            return Key::Escape;
        case SDL_SCANCODE_GRAVE:
            return Key::BackQuote;
        case SDL_SCANCODE_RETURN:
        // Both Enter keys share one Key, so Input cannot tell them apart.
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_F3:
            return Key::F3;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        default:
            return std::nullopt;
    }
}

}  // namespace engine
