/*
 * Sorts SDL events into three outcomes: input fed to Input, pause and focus notices sent to the
 * World, and requests returned to the caller. Handle offers each event to the gamepad port first
 * and dispatches the rest by type. Mouse and finger positions go through the two ToScreen
 * conversions, which depend on the metrics last given to SetWindowMetrics, so that call has to
 * come before the first pointer event. The left mouse button shares Input's touch calls with real
 * fingers, and the finger table keeps their ids apart.
 */
#include "engine/platform/sdl/EventPump.h"

#include <algorithm>
#include <optional>

#include "engine/input/Input.h"
#include "engine/platform/sdl/KeyMapping.h"

namespace engine {
namespace {

std::optional<MouseButton> ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

// Either Alt key counts, since KMOD_ALT covers both; F11 needs no modifier.
bool TogglesFullscreen(const SDL_Keysym& key) {
    return key.scancode == SDL_SCANCODE_F11 ||
           ((key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER) &&
            (key.mod & KMOD_ALT) != 0);
}

}  // namespace

// The world must outlive the pump, which keeps references to it and to its Input. _gamepads is
// built from _input, so _input has to stay declared before it.
EventPump::EventPump(World& world)
    : _world(world), _input(world.Module<Input>()), _gamepads(_input) {}

void EventPump::SetWindowMetrics(glm::ivec2 sizeInPoints, glm::ivec2 sizeInPixels) {
    _pixels = glm::vec2(sizeInPixels);
    // The floor of one point avoids dividing by zero when the window reports an empty size. A
    // 540x960 point window with a 1080x1920 drawable gives a factor of 2 on both axes.
    _pointsToPixels = glm::vec2(sizeInPixels) / glm::max(glm::vec2(sizeInPoints), glm::vec2(1.0f));
}

WindowRequest EventPump::Handle(const SDL_Event& event) {
    if (_gamepads.Handle(event)) {
        return WindowRequest::None;
    }
    switch (event.type) {
        case SDL_QUIT:
            return WindowRequest::Close;
        case SDL_WINDOWEVENT:
            return HandleWindowEvent(event.window);
        case SDL_KEYDOWN:
            return HandleKeyDown(event.key);
        case SDL_KEYUP:
            HandleKeyUp(event.key);
            break;
        case SDL_TEXTINPUT:
            _input.AddText(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            HandleMouseMotion(event.motion);
            break;
        case SDL_MOUSEWHEEL:
            HandleMouseWheel(event.wheel);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger);
            break;
        default:
            break;
    }
    return WindowRequest::None;
}

WindowRequest EventPump::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return WindowRequest::Close;
        // SIZE_CHANGED also covers size changes made through SDL calls, which
        // SDL_WINDOWEVENT_RESIZED leaves out.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return WindowRequest::Resize;
        case SDL_WINDOWEVENT_MINIMIZED:
            SetMinimised(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window can come back maximised, so this ends the pause too.
        case SDL_WINDOWEVENT_MAXIMIZED:
            SetMinimised(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetFocused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetFocused(false);
            break;
        default:
            break;
    }
    return WindowRequest::None;
}

WindowRequest EventPump::HandleKeyDown(const SDL_KeyboardEvent& event) {
    // Tested before the fullscreen keys, so holding F11 toggles once and not at every repeat.
    if (event.repeat != 0) {
        return WindowRequest::None;
    }
    if (TogglesFullscreen(event.keysym)) {
        return WindowRequest::ToggleFullscreen;
    }
    if (const std::optional<Key> key = KeyFromScancode(event.keysym.scancode)) {
        _input.PressKey(*key);
    }
    return WindowRequest::None;
}

void EventPump::HandleKeyUp(const SDL_KeyboardEvent& event) {
    if (const std::optional<Key> key = KeyFromScancode(event.keysym.scancode)) {
        _input.ReleaseKey(*key);
    }
}

void EventPump::HandleMouseButton(const SDL_MouseButtonEvent& event, bool pressed) {
    if (event.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    const glm::vec2 position = PointToScreen(event.x, event.y);
    // The pointer is updated even for a button that ButtonFromSdl does not know, which goes no
    // further than this.
    _input.SetMousePosition(position);
    const std::optional<MouseButton> button = ButtonFromSdl(event.button);
    if (!button) {
        return;
    }
    if (pressed) {
        _input.PressMouseButton(*button);
    } else {
        _input.ReleaseMouseButton(*button);
    }
    // Only the left button goes on to act as a finger. Comparing with _mouseTouching drops a press
    // while that touch is open and a release when none is, so begins and ends alternate.
    if (*button != MouseButton::Left || pressed == _mouseTouching) {
        return;
    }
    _mouseTouching = pressed;
    if (pressed) {
        _input.BeginTouch(kMouseFingerId, position);
    } else {
        _input.EndTouch(kMouseFingerId, position);
    }
}

void EventPump::HandleMouseMotion(const SDL_MouseMotionEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    const glm::vec2 position = PointToScreen(event.x, event.y);
    _input.SetMousePosition(position);
    if (_mouseTouching) {
        _input.MoveTouch(kMouseFingerId, position);
    }
}

void EventPump::HandleMouseWheel(const SDL_MouseWheelEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    // Natural scrolling flips the wheel's direction; the game wants the turn of the wheel.
    const float sign = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    _input.ScrollMouseWheel(glm::vec2(event.preciseX, event.preciseY) * sign);
}

void EventPump::HandleFinger(const SDL_TouchFingerEvent& event) {
    if (event.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    const glm::vec2 position = FingerToScreen(event.x, event.y);
    if (event.type == SDL_FINGERDOWN) {
        _input.BeginTouch(AssignFinger(event.fingerId), position);
        return;
    }
    const int finger = FindFinger(event.fingerId);
    if (finger < 0) {
        return;  // it went down before the pump existed
    }
    if (event.type == SDL_FINGERMOTION) {
        _input.MoveTouch(finger, position);
    } else {
        _input.EndTouch(finger, position);
        ReleaseFinger(event.fingerId);
    }
}

// Only a change is passed on: a restore of a window that was maximised but not minimised must not
// resume a world that was not paused here.
void EventPump::SetMinimised(bool minimised) {
    if (minimised == _minimised) {
        return;
    }
    _minimised = minimised;
    _world.NotifyPause(minimised);
}

void EventPump::SetFocused(bool focused) {
    _focused = focused;
    _world.NotifyFocus(focused);
}

// Scales points to pixels, then flips y because SDL counts it from the top. With a factor of 2 and
// a 1080x1920 drawable, point (100, 200) becomes (200, 1520).
glm::vec2 EventPump::PointToScreen(int x, int y) const {
    return {static_cast<float>(x) * _pointsToPixels.x,
            _pixels.y - static_cast<float>(y) * _pointsToPixels.y};
}

// SDL gives finger positions as fractions of the window, so they scale by the pixel size directly:
// (0.25, 0.25) on 1080x1920 becomes (270, 1440).
glm::vec2 EventPump::FingerToScreen(float x, float y) const {
    return {x * _pixels.x, (1.0f - y) * _pixels.y};
}

// Searches upwards from 0 for an id no held finger has, stepping over the mouse's. With 0 and 2
// held, a new finger gets 1; a finger already in the table keeps its id.
int EventPump::AssignFinger(SDL_FingerID finger) {
    if (const int known = FindFinger(finger); known >= 0) {
        return known;
    }
    int id = 0;
    while (id == kMouseFingerId ||
           std::ranges::any_of(_fingers, [id](const auto& entry) { return entry.second == id; })) {
        ++id;
    }
    _fingers.emplace_back(finger, id);
    return id;
}

int EventPump::FindFinger(SDL_FingerID finger) const {
    const auto found = std::ranges::find(_fingers, finger, &std::pair<SDL_FingerID, int>::first);
    return found == _fingers.end() ? -1 : found->second;
}

void EventPump::ReleaseFinger(SDL_FingerID finger) {
    std::erase_if(_fingers, [finger](const auto& entry) { return entry.first == finger; });
}

}  // namespace engine
