/*
 * Keeps at most one SDL controller open and feeds its left stick and buttons to Input. Handle
 * reacts to device events by opening or closing the pad, and to axis and button events by passing
 * them on when they carry the open pad's instance id. _controller and _id change together, in Open
 * and Close, which also tell Input that a pad came or went. Losing the open pad starts a search
 * for another.
 */
#include "engine/platform/sdl/GamepadPort.h"

#include <optional>

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// SDL's letters become places on the pad: A is the bottom button, B the right, X the left and Y
// the top. Buttons such as the guide button and the stick clicks give nothing.
std::optional<GamepadButton> ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DPadRight;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        default:
            return std::nullopt;
    }
}

// Sint16 reaches one step further down than up, so -32768 / 32767 falls just below -1 and is
// clamped; 16384 gives about 0.5.
float AxisUnit(Sint16 value) {
    return glm::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

// The pad is closed while SDL's controller subsystem still runs. Close also calls Input, which
// therefore has to outlive the port.
GamepadPort::~GamepadPort() {
    Close();
    if (_started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void GamepadPort::Start() {
    // SDL counts subsystem starts, so one start here matches the one quit in the destructor. After
    // a failure _started stays false, and a later call tries again.
    if (_started) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info("Game controllers unavailable: {}", SDL_GetError());
        return;
    }
    _started = true;
}

bool GamepadPort::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (_controller == nullptr) {
                // In an added event, which is a device index, as Open needs; in a removed event it
                // is an instance id, to be compared with _id.
                Open(event.cdevice.which);
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (_controller != nullptr && event.cdevice.which == _id) {
                Close();
                OpenFirstAvailable();
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            HandleAxis(event.caxis);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandleButton(event.cbutton, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        default:
            return false;
    }
}

void GamepadPort::Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Log::Warning("Game controller {} could not be opened: {}", deviceIndex, SDL_GetError());
        return;
    }
    _controller = controller;
    _id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // Axis events bring one axis at a time, so a tilt left by the previous pad would mix with the
    // first one from this pad.
    _tilt = glm::vec2(0.0f);
    const char* name = SDL_GameControllerName(controller);
    Log::Info("Game controller '{}' connected", name != nullptr ? name : "unnamed");
    _input.ConnectGamepad();
}

void GamepadPort::Close() {
    if (_controller == nullptr) {
        return;
    }
    SDL_GameControllerClose(_controller);
    _controller = nullptr;
    _id = -1;
    Log::Info("Game controller disconnected");
    _input.DisconnectGamepad();
}

// SDL announced the other pads when they arrived and they were passed over then, so they have to
// be looked up here. A pad that fails to open leaves _controller null and the loop tries the next.
void GamepadPort::OpenFirstAvailable() {
    for (int index = 0; index < SDL_NumJoysticks() && _controller == nullptr; ++index) {
        if (SDL_IsGameController(index) == SDL_TRUE) {
            Open(index);
        }
    }
}

void GamepadPort::HandleAxis(const SDL_ControllerAxisEvent& event) {
    // Drops events from pads other than the open one.
    if (_controller == nullptr || event.which != _id) {
        return;
    }
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        _tilt.x = AxisUnit(event.value);
    } else if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        _tilt.y = -AxisUnit(event.value);  // SDL's y grows downward
    } else {
        // The right stick and the triggers end here, without sending the unchanged tilt again.
        return;
    }
    _input.TiltGamepadStick(_tilt);
}

void GamepadPort::HandleButton(const SDL_ControllerButtonEvent& event, bool pressed) {
    if (_controller == nullptr || event.which != _id) {
        return;
    }
    if (const std::optional<GamepadButton> button = ButtonFromSdl(event.button)) {
        if (pressed) {
            _input.PressGamepadButton(*button);
        } else {
            _input.ReleaseGamepadButton(*button);
        }
    }
}

}  // namespace engine
