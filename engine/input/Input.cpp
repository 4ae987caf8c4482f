/*
 * Collects input reports in a queue and turns them once per frame into the state the getters read.
 * Feeding calls append to _queue, or to _pendingText for typed text. The hook on the Input phase
 * runs RunFrame, which clears the last frame's changes, lets the sources feed, applies the queue
 * in order and then moves the axes. Apply returns false for an event that must wait; Defer keeps
 * it and marks its finger, key or button, so later events for the same one wait behind it.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"

namespace engine {
namespace {

// Units per second at which GetAxis follows its keys, toward the target and back to rest.
constexpr float kAxisSensitivity = 3.0f;
constexpr float kAxisGravity = 3.0f;

// A finished touch stays in _touches for the frame that shows its end, so code that looks up a
// touch has to check for this.
bool IsOver(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

// Moves within one frame add up: from x 10 to 12 to 15 leaves a delta of 5. A touch that began in
// this frame stays Began, though its position and delta change.
void MoveTo(Touch& touch, glm::vec2 position) {
    if (position == touch.position) {
        return;
    }
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    if (touch.phase != TouchPhase::Began) {
        touch.phase = TouchPhase::Moved;
    }
}

}  // namespace

// Each row lists the negative key, the positive key, then their alternatives, matching the field
// order of Axis.
Input::Input(World& world)
    : _world(world),
      _axes{{{"Horizontal", Key::A, Key::D, Key::LeftArrow, Key::RightArrow},
             {"Vertical", Key::S, Key::W, Key::DownArrow, Key::UpArrow}}} {
    _hook = _world.AddHook(FramePhase::Input, [this] { RunFrame(); });
}

Input::~Input() {
    // The hook's lambda captures this, so it must not outlive the object.
    _world.RemoveHook(_hook);
}

int Input::FindAxis(std::string_view name) const {
    for (std::size_t i = 0; i < _axes.size(); ++i) {
        if (name == _axes[i].name) {
            return static_cast<int>(i);
        }
    }
    Log::Error("Input axis '{}' is not set up; the axes are 'Horizontal' and 'Vertical'", name);
    return -1;
}

float Input::GetAxis(std::string_view axis) const {
    const int index = FindAxis(axis);
    return index < 0 ? 0.0f : _axes[static_cast<std::size_t>(index)].value;
}

float Input::GetAxisRaw(std::string_view axis) const {
    const int index = FindAxis(axis);
    return index < 0 ? 0.0f : _axes[static_cast<std::size_t>(index)].raw;
}

// ---------------------------------------------------------------------------------------------
// Feeding

void Input::BeginTouch(int fingerId, glm::vec2 position) {
    _queue.push_back({EventKind::TouchBegan, fingerId, position});
}

void Input::MoveTouch(int fingerId, glm::vec2 position) {
    _queue.push_back({EventKind::TouchMoved, fingerId, position});
}

void Input::EndTouch(int fingerId, glm::vec2 position) {
    _queue.push_back({EventKind::TouchEnded, fingerId, position});
}

void Input::EndTouch(int fingerId) {
    _queue.push_back({EventKind::TouchEndedInPlace, fingerId});
}

void Input::CancelTouch(int fingerId) {
    _queue.push_back({EventKind::TouchCanceled, fingerId});
}

void Input::PressKey(Key key) {
    _queue.push_back({EventKind::KeyPressed, static_cast<int>(key)});
}

void Input::ReleaseKey(Key key) {
    _queue.push_back({EventKind::KeyReleased, static_cast<int>(key)});
}

void Input::SetMousePosition(glm::vec2 position) {
    _queue.push_back({EventKind::PointerMoved, 0, position});
}

void Input::PressMouseButton(MouseButton button) {
    _queue.push_back({EventKind::ButtonPressed, static_cast<int>(button)});
}

void Input::ReleaseMouseButton(MouseButton button) {
    _queue.push_back({EventKind::ButtonReleased, static_cast<int>(button)});
}

void Input::ScrollMouseWheel(glm::vec2 notches) {
    _queue.push_back({EventKind::WheelScrolled, 0, notches});
}

void Input::HoldAxis(std::string_view axis, float value) {
    // The name is resolved at the call, so the event carries an index and an unknown name is
    // logged here and queues nothing.
    const int index = FindAxis(axis);
    if (index >= 0) {
        _queue.push_back({EventKind::AxisHeld, index, {}, std::clamp(value, -1.0f, 1.0f)});
    }
}

void Input::AddText(std::string_view text) {
    _pendingText.append(text);
}

void Input::SetTextInputDevice(TextInputDevice* device) {
    _textInputDevice = device;
    if (device) {
        device->SetTextInputActive(_textInputActive);
    }
}

void Input::SetTextInputActive(bool active) {
    // Repeated starts or stops end here, so the device hears only of real changes.
    if (active == _textInputActive) {
        return;
    }
    _textInputActive = active;
    if (_textInputDevice) {
        _textInputDevice->SetTextInputActive(active);
    }
}

void Input::ConnectGamepad() {
    _queue.push_back({EventKind::GamepadConnected, 0});
}

void Input::DisconnectGamepad() {
    _queue.push_back({EventKind::GamepadDisconnected, 0});
}

void Input::TiltGamepadStick(glm::vec2 tilt) {
    // The clamp works on each axis alone, so a corner tilt of (1, 1) keeps its length of about
    // 1.41 until the dead zone step cuts it to 1.
    _queue.push_back({EventKind::StickTilted, 0, glm::clamp(tilt, -1.0f, 1.0f)});
}

void Input::PressGamepadButton(GamepadButton button) {
    _queue.push_back({EventKind::PadButtonPressed, static_cast<int>(button)});
}

void Input::ReleaseGamepadButton(GamepadButton button) {
    _queue.push_back({EventKind::PadButtonReleased, static_cast<int>(button)});
}

void Input::RemoveSource(InputSource& source) {
    // _sources owns its sources, so this destroys the object and the caller's reference is dead
    // afterwards. A source that is not in the list is ignored.
    std::erase_if(_sources, [&source](const auto& owned) { return owned.get() == &source; });
}

// ---------------------------------------------------------------------------------------------
// Frame

void Input::RunFrame() {
    BeginFrame();
    // Sources feed before the queue is applied, so their events count in this frame, behind those
    // queued since the last one.
    for (const auto& source : _sources) {
        source->Feed(*this, _world.GetTime());
    }
    ApplyQueue();
    UpdateAxes(_world.GetTime().UnscaledDeltaTime());
}

void Input::BeginFrame() {
    // Dropping finished touches before the queue runs frees their finger ids, so a touch that
    // waited for its finger can begin now.
    std::erase_if(_touches, IsOver);
    for (Touch& touch : _touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
    }
    _keys.BeginFrame();
    _buttons.BeginFrame();
    _padButtons.BeginFrame();
    _mouseDelta = glm::vec2(0.0f);
    _scrollDelta = glm::vec2(0.0f);
    _text.clear();
    _typing = _textInputActive;
}

void Input::ApplyQueue() {
    // The marks hold for one frame. With them cleared, the events that waited, which stand first
    // in _queue, get their turn before newer ones.
    _waiting.clear();
    _deferredFingers.clear();
    _keys.deferred.reset();
    _buttons.deferred.reset();
    _padButtons.deferred.reset();
    for (const QueuedEvent& event : _queue) {
        if (!Apply(event)) {
            Defer(event);
        }
    }
    // The deferred events become the front of the next frame's queue, and anything fed later lands
    // behind them.
    _queue.swap(_waiting);
    _text.swap(_pendingText);
    _pendingText.clear();
}

bool Input::Apply(const QueuedEvent& event) {
    const auto code = static_cast<std::size_t>(event.code);
    switch (event.kind) {
        case EventKind::KeyPressed:
        case EventKind::KeyReleased:
            // Press, release and press of one key between two frames spread over three: the
            // release meets the down flag and waits, the second press waits behind it, and then
            // waits once more because of the up flag.
            return _keys.Apply(code, event.kind == EventKind::KeyPressed);
        case EventKind::ButtonPressed:
        case EventKind::ButtonReleased:
            // Only a press counts as using the mouse; a release leaves the flag as it was.
            if (event.kind == EventKind::ButtonPressed) {
                _gamepadInUse = false;
            }
            return _buttons.Apply(code, event.kind == EventKind::ButtonPressed);
        case EventKind::PointerMoved:
            // A report of the same position is no movement, so it must not take over from the
            // gamepad.
            if (event.position != _mousePosition) {
                _gamepadInUse = false;
            }
            _mouseDelta += event.position - _mousePosition;
            _mousePosition = event.position;
            return true;
        case EventKind::WheelScrolled:
            // For a wheel event the position field carries the notches, and several turns in a
            // frame add up.
            _scrollDelta += event.position;
            return true;
        case EventKind::AxisHeld:
            _axes[code].held = event.value;
            return true;
        case EventKind::GamepadConnected:
        case EventKind::GamepadDisconnected:
        case EventKind::StickTilted:
        case EventKind::PadButtonPressed:
        case EventKind::PadButtonReleased:
            return ApplyGamepad(event);
        default:
            return ApplyTouch(event);
    }
}

bool Input::ApplyTouch(const QueuedEvent& event) {
    // An earlier event for this finger is waiting, so this one waits too; otherwise a new touch
    // could overtake the end of the old one.
    if (std::ranges::find(_deferredFingers, event.code) != _deferredFingers.end()) {
        return false;
    }
    Touch* touch = FindTouch(event.code);
    if (event.kind == EventKind::TouchBegan) {
        if (!touch) {
            _touches.push_back({event.code, TouchPhase::Began, event.position, glm::vec2(0.0f)});
            _gamepadInUse = false;
            return true;
        }
        if (IsOver(*touch)) {
            return false;  // the finger lifted in this frame; the new touch begins in the next
        }
        Log::Warning("Touch with finger id {} began while that finger was down; taken as a move",
                     event.code);
        MoveTo(*touch, event.position);
        return true;
    }
    if (!touch || IsOver(*touch)) {
        return true;  // nothing to move or end
    }
    if (event.kind == EventKind::TouchMoved) {
        MoveTo(*touch, event.position);
        return true;
    }
    // When began, moved and ended arrive together, the move is applied at once and the phase stays
    // Began, while the end waits for the next frame.
    if (touch->phase == TouchPhase::Began) {
        return false;  // the game sees Began for one whole frame first
    }
    // The other two endings carry no position, only the default (0, 0), so they must not move the
    // touch. The move comes before the phase is set, because MoveTo would overwrite it with Moved.
    if (event.kind == EventKind::TouchEnded) {
        MoveTo(*touch, event.position);
    }
    touch->phase =
        event.kind == EventKind::TouchCanceled ? TouchPhase::Canceled : TouchPhase::Ended;
    return true;
}

bool Input::ApplyGamepad(const QueuedEvent& event) {
    if (event.kind == EventKind::GamepadConnected) {
        _gamepadConnected = true;
        return true;
    }
    if (event.kind == EventKind::GamepadDisconnected) {
        return ApplyDisconnect();
    }
    if (!_gamepadConnected) {
        return true;  // the pad's last events can come after it has gone
    }
    if (event.kind == EventKind::StickTilted) {
        _stick = ApplyStickDeadZone(event.position);
        // The stick can set the flag but not clear it: returning to rest does not mean the player
        // changed device.
        _gamepadInUse = _gamepadInUse || _stick != glm::vec2(0.0f);
        return true;
    }
    const bool press = event.kind == EventKind::PadButtonPressed;
    if (!_padButtons.Apply(static_cast<std::size_t>(event.code), press)) {
        return false;
    }
    // Set after the press is accepted, so a press that has to wait marks the pad as used in the
    // frame that shows it.
    _gamepadInUse = _gamepadInUse || press;
    return true;
}

// A button pressed in this frame is released in the next, so the game sees the press.
bool Input::ApplyDisconnect() {
    // A deferred button event was fed before the disconnection, so it has to be applied first.
    // Until then the pad still counts as connected.
    if ((_padButtons.held & _padButtons.down).any() || _padButtons.deferred.any()) {
        return false;
    }
    for (std::size_t i = 0; i < kGamepadButtonCount; ++i) {
        // Apply skips buttons that are not held, so just the held ones get an up flag. The check
        // above rules out a refusal, which is why the result can be ignored.
        _padButtons.Apply(i, false);
    }
    _stick = glm::vec2(0.0f);
    _gamepadConnected = false;
    _gamepadInUse = false;
    return true;
}

// The pointer leads into _touches and is invalid once the vector grows; ApplyTouch adds a touch
// only when this found none.
Touch* Input::FindTouch(int fingerId) {
    for (Touch& touch : _touches) {
        if (touch.fingerId == fingerId) {
            return &touch;
        }
    }
    return nullptr;
}

void Input::Defer(const QueuedEvent& event) {
    _waiting.push_back(event);
    const auto code = static_cast<std::size_t>(event.code);
    switch (event.kind) {
        case EventKind::KeyPressed:
        case EventKind::KeyReleased:
            _keys.deferred.set(code);
            break;
        case EventKind::ButtonPressed:
        case EventKind::ButtonReleased:
            _buttons.deferred.set(code);
            break;
        case EventKind::PadButtonPressed:
        case EventKind::PadButtonReleased:
            _padButtons.deferred.set(code);
            break;
        case EventKind::GamepadDisconnected:
            _padButtons.deferred.set();  // the pad's later events keep their order
            break;
        default:
            // Only touch events reach this case, since the remaining kinds are never refused, so
            // the code is a finger id.
            _deferredFingers.push_back(event.code);
            break;
    }
}

void Input::UpdateAxes(float deltaTime) {
    for (Axis& axis : _axes) {
        // While typing, the keys read as up, but a value set through HoldAxis still steers.
        const auto held = [this](Key key) { return !_typing && GetKey(key); };
        const float positive = held(axis.positive) || held(axis.alternativePositive) ? 1.0f : 0.0f;
        const float negative = held(axis.negative) || held(axis.alternativeNegative) ? 1.0f : 0.0f;
        // Opposite keys cancel to 0. A positive key with a held 0.5 makes 1.5, which is cut to 1.
        axis.raw = std::clamp(positive - negative + axis.held, -1.0f, 1.0f);
        if (axis.raw == 0.0f) {
            axis.value = MoveTowards(axis.value, 0.0f, kAxisGravity * deltaTime);
            continue;
        }
        // The product is negative only when the two point in opposite directions. At 0.7 with a
        // raw value of -1 and a step of 0.1 s, the value drops to 0 and then reaches -0.3 in the
        // same frame.
        if (axis.value * axis.raw < 0.0f) {
            axis.value = 0.0f;  // snap: a reversal starts from rest
        }
        axis.value = MoveTowards(axis.value, axis.raw, kAxisSensitivity * deltaTime);
    }
}

}  // namespace engine
