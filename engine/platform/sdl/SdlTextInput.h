#pragma once
// SdlTextInput: Input's text input switched through SDL (SDL_StartTextInput/SDL_StopTextInput;
// on a phone the on-screen keyboard). SDL starts a desktop window with text input on; the front
// end gives Input this device at once, which turns it off until a text field asks for it.
#include "engine/input/TextInputDevice.h"

namespace engine {

class SdlTextInput : public TextInputDevice {
public:
    void SetTextInputActive(bool active) override;
};

}  // namespace engine
