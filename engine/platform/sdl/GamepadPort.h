#pragma once
// GamepadPort: SDL's game controllers as the engine's one gamepad (engine/input/Gamepad.h).
// Private to engine/platform, like all of sdl/; the EventPump owns one and hands it the
// controller events.
//
//   GamepadPort port(input);
//   port.Start();                      // starts SDL's controller subsystem; pads already
//                                      // plugged in arrive as SDL_CONTROLLERDEVICEADDED
//   port.Handle(event);                // for every SDL event; true when it was a controller's
//
// The first controller that connects is the one used; others are ignored until it goes, and
// then the first of them still connected takes over. Its left stick and the buttons of
// GamepadButton are fed to Input (the stick as raw tilt: Input applies the dead zone), and its
// removal is fed as the pad's disconnection, which centres the stick, so a player walking with
// it stops.
//
// Backend checklist: the left stick and twelve buttons; the right stick and the triggers are
// not read. Traps: without Start no controller is ever opened (SDL sends no device events), so
// tests that feed made-up events see no pad; a virtual joystick (SDL_JoystickAttachVirtual)
// after Start is a real one to SDL.
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>
#include <glm/glm.hpp>

namespace engine {

class Input;

class GamepadPort {
public:
    explicit GamepadPort(Input& input) : _input(input) {}
    ~GamepadPort();
    GamepadPort(const GamepadPort&) = delete;
    GamepadPort& operator=(const GamepadPort&) = delete;

    // Logs one info line and leaves pads off when SDL cannot start its controllers.
    void Start();
    bool Handle(const SDL_Event& event);

private:
    void Open(int deviceIndex);
    void Close();
    void OpenFirstAvailable();
    void HandleAxis(const SDL_ControllerAxisEvent& event);
    void HandleButton(const SDL_ControllerButtonEvent& event, bool pressed);

    Input& _input;
    SDL_GameController* _controller = nullptr;
    SDL_JoystickID _id = -1;
    glm::vec2 _tilt{0.0f};
    bool _started = false;
};

}  // namespace engine
