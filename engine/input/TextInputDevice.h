#pragma once
// TextInputDevice: what turns typing on and off on the platform — SDL's text input, which on a
// phone shows and hides the on-screen keyboard. The window front end gives Input one
// (Input::SetTextInputDevice); without one (headless runs, tests) only Input's flag changes.
namespace engine {

class TextInputDevice {
public:
    virtual ~TextInputDevice() = default;
    virtual void SetTextInputActive(bool active) = 0;
};

}  // namespace engine
