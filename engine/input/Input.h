#pragma once
// Input: the world's input state for the current frame — touches, keyboard, the mouse pointer,
// the two movement axes, the text typed and a game controller.
//
//   Input& input = world.Module<Input>();
//   for (const Touch& touch : input.Touches()) { ... }
//   float x = input.GetAxis("Horizontal");          // A/D and the arrow keys, -1..1, smoothed
//   if (input.GetKeyDown(Key::Escape)) { ... }
//
// Feeding. Front ends, InputSources and bots report what happened through the feeding
// operations (BeginTouch, MoveTouch, EndTouch, PressKey, HoldAxis, ...). Each call is queued and
// applied in the Input phase of the next frame (or of the current one when called from a
// source's Feed), so a bot may call them between two Ticks. Per frame, a finger, key or mouse
// button changes phase at most once: a touch that begins and ends before a frame starts is
// Began in that frame and Ended in the next, and a key pressed and released at once is down
// in one frame and up in the next. Everything fed after the deferred event for the same finger
// or key waits with it, so the order is kept.
//
// Axes. "Horizontal" (A/D, left/right arrows) and "Vertical" (S/W, down/up arrows), plus what
// HoldAxis holds, clamped to -1..1. GetAxisRaw is that value; GetAxis moves toward it at 3 units
// per second of unscaled time and snaps to 0 first when the direction flips, like the keyboard
// axes of mobile engines.
//
// Text input. Typed text (InputString, UTF-8) is what the platform types while text input is on:
// StartTextInput turns it on (a phone shows its on-screen keyboard), StopTextInput off; a text
// field does both as it gains and loses focus. It starts off, so letters typed to steer the farmer
// do not also pile up as text. Editing keys (Backspace, Delete, Return, Escape, the arrows, Home,
// End) are ordinary keys meanwhile. Typing tells the game that this frame's keys type text (text
// input was on as the frame began, so whoever turns it off in the frame does not free its keys):
// the axes leave out their keys then, and a game's own key commands should wait too.
//
// Gamepad. One controller at a time (the front end picks the first connected): its buttons as
// keys are (one change per frame), its left stick through the dead zone of Gamepad.h. A pad that
// disconnects lets go of its buttons and centres its stick, so nothing it held stays held; button
// and stick feeds while none is connected are dropped. GamepadInUse tells which device the player
// touched last: a pad button or a tilt past the dead zone sets it, a touch, a mouse button or a
// move of the mouse pointer clears it, as does the pad's disconnection.
//
// Traps: state read in a frame is the state applied at its start; a feed during Update shows
// only in the next frame. Ending a touch whose finger is unknown does nothing; beginning a
// touch on a finger that is already down is reported and treated as a move. GetTouch throws
// std::out_of_range past TouchCount(). The mouse is not simulated from touches, nor touches
// from the mouse: a front end that wants mouse drags to steer feeds them as a touch.
#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputSource.h"
#include "engine/input/Key.h"
#include "engine/input/TextInputDevice.h"
#include "engine/input/Touch.h"

namespace engine {

class Input : public WorldModule {
public:
    explicit Input(World& world);
    ~Input() override;

    // Reading: the state of the current frame.
    const std::vector<Touch>& Touches() const { return _touches; }
    int TouchCount() const { return static_cast<int>(_touches.size()); }
    const Touch& GetTouch(int index) const { return _touches.at(static_cast<std::size_t>(index)); }

    bool GetKey(Key key) const { return _keys.held.test(KeyIndex(key)); }
    bool GetKeyDown(Key key) const { return _keys.down.test(KeyIndex(key)); }
    bool GetKeyUp(Key key) const { return _keys.up.test(KeyIndex(key)); }
    bool AnyKeyDown() const { return _keys.down.any(); }

    // "Horizontal" or "Vertical"; any other name logs an error and reads 0.
    float GetAxis(std::string_view axis) const;
    float GetAxisRaw(std::string_view axis) const;

    glm::vec2 MousePosition() const { return _mousePosition; }
    glm::vec2 MouseDelta() const { return _mouseDelta; }
    // Wheel notches turned in this frame; y positive away from the user, x to the right.
    glm::vec2 MouseScrollDelta() const { return _scrollDelta; }
    bool GetMouseButton(MouseButton button) const {
        return _buttons.held.test(ButtonIndex(button));
    }
    bool GetMouseButtonDown(MouseButton button) const {
        return _buttons.down.test(ButtonIndex(button));
    }
    bool GetMouseButtonUp(MouseButton button) const {
        return _buttons.up.test(ButtonIndex(button));
    }

    // Text typed in this frame, UTF-8.
    const std::string& InputString() const { return _text; }
    bool TextInputActive() const { return _textInputActive; }
    bool Typing() const { return _typing; }
    void StartTextInput() { SetTextInputActive(true); }
    void StopTextInput() { SetTextInputActive(false); }
    // Not owned; told the current state at once and of every change. Null: none.
    void SetTextInputDevice(TextInputDevice* device);
    TextInputDevice* GetTextInputDevice() const { return _textInputDevice; }

    bool GamepadConnected() const { return _gamepadConnected; }
    // The left stick, dead zone applied, y up; (0, 0) without a pad.
    glm::vec2 GamepadStick() const { return _stick; }
    bool GetGamepadButton(GamepadButton button) const {
        return _padButtons.held.test(PadIndex(button));
    }
    bool GetGamepadButtonDown(GamepadButton button) const {
        return _padButtons.down.test(PadIndex(button));
    }
    bool GetGamepadButtonUp(GamepadButton button) const {
        return _padButtons.up.test(PadIndex(button));
    }
    bool GamepadInUse() const { return _gamepadInUse; }

    // Feeding: queued, applied at the start of the next frame (see the preface).
    void BeginTouch(int fingerId, glm::vec2 position);
    void MoveTouch(int fingerId, glm::vec2 position);
    void EndTouch(int fingerId, glm::vec2 position);
    void EndTouch(int fingerId);  // where the finger last was
    void CancelTouch(int fingerId);
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void SetMousePosition(glm::vec2 position);
    void PressMouseButton(MouseButton button);
    void ReleaseMouseButton(MouseButton button);
    void ScrollMouseWheel(glm::vec2 notches);
    // Holds an axis at `value` on top of its keys until held at another value (0 lets go).
    void HoldAxis(std::string_view axis, float value);
    void AddText(std::string_view text);
    void ConnectGamepad();
    void DisconnectGamepad();
    // The stick's raw tilt, each axis -1..1, y up.
    void TiltGamepadStick(glm::vec2 tilt);
    void PressGamepadButton(GamepadButton button);
    void ReleaseGamepadButton(GamepadButton button);

    template <class T, class... Args>
    T& AddSource(Args&&... args) {
        auto source = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *source;
        _sources.push_back(std::move(source));
        return added;
    }
    void RemoveSource(InputSource& source);

private:
    enum class EventKind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchEndedInPlace,
        TouchCanceled,
        KeyPressed,
        KeyReleased,
        ButtonPressed,
        ButtonReleased,
        PointerMoved,
        WheelScrolled,
        AxisHeld,
        GamepadConnected,
        GamepadDisconnected,
        StickTilted,
        PadButtonPressed,
        PadButtonReleased
    };
    struct QueuedEvent {
        EventKind kind;
        int code;  // finger id, key, button or axis index
        glm::vec2 position{0.0f};
        float value = 0.0f;
    };
    // Held, pressed-this-frame and released-this-frame flags of a set of keys or buttons.
    template <std::size_t N>
    struct PressStates {
        std::bitset<N> held;
        std::bitset<N> down;
        std::bitset<N> up;
        std::bitset<N> deferred;  // an event for it waits for the next frame
        void BeginFrame() {
            down.reset();
            up.reset();
        }
        // False when the change has to wait: one press or release per frame.
        bool Apply(std::size_t index, bool press) {
            if (deferred.test(index)) {
                return false;
            }
            if (press == held.test(index)) {
                return true;  // a repeat of the current state
            }
            if ((press && up.test(index)) || (!press && down.test(index))) {
                return false;
            }
            held.set(index, press);
            (press ? down : up).set(index);
            return true;
        }
    };
    struct Axis {
        const char* name;
        Key negative;
        Key positive;
        Key alternativeNegative;
        Key alternativePositive;
        float held = 0.0f;
        float raw = 0.0f;
        float value = 0.0f;
    };

    static std::size_t KeyIndex(Key key) { return static_cast<std::size_t>(key); }
    static std::size_t ButtonIndex(MouseButton b) { return static_cast<std::size_t>(b); }
    static std::size_t PadIndex(GamepadButton b) { return static_cast<std::size_t>(b); }
    int FindAxis(std::string_view name) const;  // -1 and an error when unknown

    void RunFrame();
    void BeginFrame();
    void ApplyQueue();
    bool Apply(const QueuedEvent& event);  // false: the event waits for the next frame
    bool ApplyTouch(const QueuedEvent& event);
    bool ApplyGamepad(const QueuedEvent& event);
    bool ApplyDisconnect();
    Touch* FindTouch(int fingerId);
    void Defer(const QueuedEvent& event);
    void UpdateAxes(float deltaTime);
    void SetTextInputActive(bool active);

    World& _world;
    World::HookId _hook = 0;
    std::vector<std::unique_ptr<InputSource>> _sources;
    std::vector<QueuedEvent> _queue;
    std::vector<QueuedEvent> _waiting;
    std::vector<int> _deferredFingers;

    std::vector<Touch> _touches;
    PressStates<kKeyCount> _keys;
    PressStates<kMouseButtonCount> _buttons;
    PressStates<kGamepadButtonCount> _padButtons;
    glm::vec2 _mousePosition{0.0f};
    glm::vec2 _mouseDelta{0.0f};
    glm::vec2 _scrollDelta{0.0f};
    std::string _text;
    std::string _pendingText;
    bool _textInputActive = false;
    bool _typing = false;  // _textInputActive as the frame began
    TextInputDevice* _textInputDevice = nullptr;
    std::array<Axis, 2> _axes;
    glm::vec2 _stick{0.0f};
    bool _gamepadConnected = false;
    bool _gamepadInUse = false;
};

}  // namespace engine
