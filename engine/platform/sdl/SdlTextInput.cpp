/*
 * Turns on or off the SDL_TEXTINPUT events that EventPump feeds to Input as text.
 */
#include "engine/platform/sdl/SdlTextInput.h"

#include <SDL2/SDL_keyboard.h>

namespace engine {

void SdlTextInput::SetTextInputActive(bool active) {
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace engine
