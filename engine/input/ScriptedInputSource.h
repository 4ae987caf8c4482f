#pragma once
// ScriptedInputSource: a timeline of input for tests, bots and the headless runner.
//
//   auto& script = world.Module<Input>().AddSource<ScriptedInputSource>();
//   script.TouchDown(InputMoment::Frame(2), 0, {540, 400})
//       .TouchDrag(InputMoment::Frame(2), InputMoment::Frame(12), 0, {540, 700})
//       .TouchUp(InputMoment::Frame(12), 0)
//       .HoldAxis(InputMoment::Seconds(1.0), InputMoment::Seconds(2.0), "Horizontal", 1.0f)
//       .PressKey(InputMoment::Seconds(3.0), Key::Escape);
//   script.ConnectGamepad(InputMoment::Frame(1))
//       .HoldGamepadStick(InputMoment::Frame(2), InputMoment::Frame(30), {0.0f, 1.0f})
//       .PressGamepadButton(InputMoment::Frame(40), GamepadButton::South);
//
// A moment is a frame number (World time's FrameCount: the first Tick is frame 1) or a point of
// unscaled time in seconds; a step runs in the first frame that reaches its moment. Steps due in
// the same frame run in the order they were added. A drag moves the finger every frame in a
// straight line from wherever it is when the drag starts to the target, arriving at `until`.
// Taps and key presses rely on Input's one-change-per-frame rule: a tap is Began in its frame
// and Ended in the next; a pressed key is down in its frame and up in the next.
//
// A held stick tilts at `from` and comes back to the centre at `until`; the pad must have been
// connected first (Input drops a pad's feeds while none is).
//
// Traps: a drag whose two moments are of different kinds (frames and seconds) is refused with an
// error. Steps for a moment that has passed when they are added run in the next frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Gamepad.h"
#include "engine/input/InputSource.h"
#include "engine/input/Key.h"

namespace engine {

class InputMoment {
public:
    static InputMoment Frame(std::int64_t frame) {
        return {Unit::Frames, static_cast<double>(frame)};
    }
    static InputMoment Seconds(double seconds) { return {Unit::Seconds, seconds}; }

    bool Reached(const Time& time) const;
    // Where the timeline stands now, in this moment's unit.
    double Now(const Time& time) const;
    double Value() const { return _value; }
    bool SameUnit(const InputMoment& other) const { return _unit == other._unit; }

private:
    enum class Unit { Frames, Seconds };
    InputMoment(Unit unit, double value) : _unit(unit), _value(value) {}
    Unit _unit;
    double _value;
};

class ScriptedInputSource : public InputSource {
public:
    ScriptedInputSource& TouchDown(InputMoment at, int fingerId, glm::vec2 position);
    ScriptedInputSource& TouchMove(InputMoment at, int fingerId, glm::vec2 position);
    ScriptedInputSource& TouchDrag(InputMoment from, InputMoment until, int fingerId,
                                   glm::vec2 target);
    ScriptedInputSource& TouchUp(InputMoment at, int fingerId);
    ScriptedInputSource& TouchCancel(InputMoment at, int fingerId);
    ScriptedInputSource& Tap(InputMoment at, int fingerId, glm::vec2 position);
    ScriptedInputSource& PressKey(InputMoment at, Key key);
    ScriptedInputSource& HoldKey(InputMoment from, InputMoment until, Key key);
    ScriptedInputSource& HoldAxis(InputMoment from, InputMoment until, std::string axis,
                                  float value);
    ScriptedInputSource& TypeText(InputMoment at, std::string text);
    ScriptedInputSource& ConnectGamepad(InputMoment at);
    ScriptedInputSource& DisconnectGamepad(InputMoment at);
    ScriptedInputSource& PressGamepadButton(InputMoment at, GamepadButton button);
    ScriptedInputSource& HoldGamepadButton(InputMoment from, InputMoment until,
                                           GamepadButton button);
    ScriptedInputSource& HoldGamepadStick(InputMoment from, InputMoment until, glm::vec2 tilt);

    // Every step has run.
    bool Finished() const;

    void Feed(Input& input, const Time& time) override;

private:
    enum class Action {
        TouchDown,
        TouchMove,
        TouchDrag,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp,
        Axis,
        Text,
        PadConnect,
        PadDisconnect,
        PadButtonDown,
        PadButtonUp,
        PadStick
    };
    struct Step {
        Step(Action stepAction, InputMoment stepStart, InputMoment stepEnd)
            : action(stepAction), start(stepStart), end(stepEnd) {}
        Action action;
        InputMoment start;
        InputMoment end;
        int code = 0;  // finger id, key or pad button
        glm::vec2 position{0.0f};
        float value = 0.0f;
        std::string text;  // axis name or typed text
        bool started = false;
        bool done = false;
        double startedAt = 0.0;
        glm::vec2 from{0.0f};
    };

    ScriptedInputSource& Add(Action action, InputMoment start, InputMoment end, int code,
                             glm::vec2 position = glm::vec2(0.0f), float value = 0.0f,
                             std::string text = {});
    void Run(Step& step, Input& input, const Time& time);
    void RunDrag(Step& step, Input& input, const Time& time);
    glm::vec2& FingerPosition(int fingerId);

    std::vector<Step> _steps;
    std::vector<std::pair<int, glm::vec2>> _fingers;  // last scripted position of each finger
};

}  // namespace engine
