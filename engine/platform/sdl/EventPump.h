#pragma once
// EventPump: turns SDL's events into the engine's input and application notifications.
// Private to engine/platform, like all of sdl/: its interface is SDL's types, which stay out of
// the platform's public headers; only the platform's own files and tests include it. The
// FrontEnd pumps it.
//
//   EventPump pump(world);
//   pump.SetWindowMetrics(window.Size(), window.DrawableSize());
//   for (SDL_Event event; SDL_PollEvent(&event);) {
//       switch (pump.Handle(event)) { ... close, resize, toggle fullscreen ... }
//   }
//
// Input: keys by position (KeyMapping; key repeats are dropped, the axes "Horizontal" and
// "Vertical" follow W/A/S/D and the arrows inside Input), typed text, the mouse pointer, its
// buttons and its wheel (in notches, the way the wheel turns also under natural scrolling). Real
// touches are touches; a drag with the left mouse button is a touch too, always with finger id
// kMouseFingerId, so the joystick and UI work with a mouse. SDL finger ids are mapped to the lowest
// free small numbers, as phones report them. Positions are converted to drawable pixels with the
// origin bottom-left (see Touch.h).
//
// Game controllers go to its GamepadPort (hot-plugging, the first pad, the stick and buttons);
// StartGamepads starts SDL's controllers, which a window's front end does.
//
// Notifications: minimising pauses the world (NotifyPause(true)) and restoring resumes it, once
// each; focus changes are NotifyFocus, and Focused() keeps the last one (true until the window
// hears otherwise, as some displays never say). Closing, resizing and the fullscreen keys (F11,
// Alt+Enter) are returned for the front end to act on; the key that toggled fullscreen is not fed.
//
// Traps: SDL's synthetic events (mouse from touch, touch from mouse) are ignored, so nothing is
// seen twice. Call SetWindowMetrics again after every resize, or positions are scaled wrongly.
#include <utility>
#include <vector>

#include <SDL2/SDL_events.h>
#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/platform/sdl/GamepadPort.h"

namespace engine {

class Input;

enum class WindowRequest { None, Close, Resize, ToggleFullscreen };

class EventPump {
public:
    // Above the ids phones give their fingers, so a touch screen and a mouse can both be used.
    static constexpr int kMouseFingerId = 10;

    explicit EventPump(World& world);

    void SetWindowMetrics(glm::ivec2 sizeInPoints, glm::ivec2 sizeInPixels);
    void StartGamepads() { _gamepads.Start(); }
    WindowRequest Handle(const SDL_Event& event);
    bool Minimised() const { return _minimised; }
    bool Focused() const { return _focused; }

private:
    WindowRequest HandleWindowEvent(const SDL_WindowEvent& event);
    WindowRequest HandleKeyDown(const SDL_KeyboardEvent& event);
    void HandleKeyUp(const SDL_KeyboardEvent& event);
    void HandleMouseButton(const SDL_MouseButtonEvent& event, bool pressed);
    void HandleMouseMotion(const SDL_MouseMotionEvent& event);
    void HandleMouseWheel(const SDL_MouseWheelEvent& event);
    void HandleFinger(const SDL_TouchFingerEvent& event);
    void SetMinimised(bool minimised);
    void SetFocused(bool focused);

    glm::vec2 PointToScreen(int x, int y) const;
    glm::vec2 FingerToScreen(float x, float y) const;
    int AssignFinger(SDL_FingerID finger);
    int FindFinger(SDL_FingerID finger) const;  // -1 when unknown
    void ReleaseFinger(SDL_FingerID finger);

    World& _world;
    Input& _input;
    glm::vec2 _pointsToPixels{1.0f};
    glm::vec2 _pixels{0.0f};
    std::vector<std::pair<SDL_FingerID, int>> _fingers;
    GamepadPort _gamepads;
    bool _mouseTouching = false;
    bool _minimised = false;
    bool _focused = true;
};

}  // namespace engine
