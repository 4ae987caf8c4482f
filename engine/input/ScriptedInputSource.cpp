/*
 * Plays a prepared list of input actions into Input as time passes. Each builder call stores one
 * or two entries in _steps through Add and returns the object for chaining; nothing reaches Input
 * at that point. Feed then walks the list each frame and hands the steps that are due and not done
 * to Run, which makes the matching Input call. Touch steps also share _fingers, the last scripted
 * position of each finger, so that a release or a drag can pick up where an earlier step left off.
 */
#include "engine/input/ScriptedInputSource.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

// The small tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to
// 0.9999999999999999, which still reaches a moment of 1.0 second. Frame numbers are whole, so it
// makes no difference to them.
bool InputMoment::Reached(const Time& time) const {
    return Now(time) >= _value - 1e-9;
}

double InputMoment::Now(const Time& time) const {
    return _unit == Unit::Frames ? static_cast<double>(time.FrameCount()) : time.UnscaledTime();
}

// The parameters after the two moments are shared slots, and the action's branch in Run decides
// which of them are read. Builders leave the others at their defaults.
ScriptedInputSource& ScriptedInputSource::Add(Action action, InputMoment start, InputMoment end,
                                              int code, glm::vec2 position, float value,
                                              std::string text) {
    Step& step = _steps.emplace_back(action, start, end);
    step.code = code;
    step.position = position;
    step.value = value;
    step.text = std::move(text);
    return *this;
}

ScriptedInputSource& ScriptedInputSource::TouchDown(InputMoment at, int fingerId,
                                                    glm::vec2 position) {
    return Add(Action::TouchDown, at, at, fingerId, position);
}

ScriptedInputSource& ScriptedInputSource::TouchMove(InputMoment at, int fingerId,
                                                    glm::vec2 position) {
    return Add(Action::TouchMove, at, at, fingerId, position);
}

ScriptedInputSource& ScriptedInputSource::TouchDrag(InputMoment from, InputMoment until,
                                                    int fingerId, glm::vec2 target) {
    // RunDrag subtracts one moment from the other, which only means something in a single unit. A
    // refused drag adds no step, but the chain carries on.
    if (!from.SameUnit(until)) {
        Log::Error(
            "Scripted drag of finger {} ignored: give both its moments in frames or both "
            "in seconds",
            fingerId);
        return *this;
    }
    return Add(Action::TouchDrag, from, until, fingerId, target);
}

ScriptedInputSource& ScriptedInputSource::TouchUp(InputMoment at, int fingerId) {
    return Add(Action::TouchUp, at, at, fingerId);
}

ScriptedInputSource& ScriptedInputSource::TouchCancel(InputMoment at, int fingerId) {
    return Add(Action::TouchCancel, at, at, fingerId);
}

ScriptedInputSource& ScriptedInputSource::Tap(InputMoment at, int fingerId, glm::vec2 position) {
    // The order matters: both steps are due in the same frame, and the release reads the position
    // that the touch down has just stored.
    return TouchDown(at, fingerId, position).TouchUp(at, fingerId);
}

ScriptedInputSource& ScriptedInputSource::PressKey(InputMoment at, Key key) {
    return HoldKey(at, at, key);
}

// Press and release are independent steps, each waiting for its own moment, so until must not come
// before from, or the release would be sent first and the key left down.
ScriptedInputSource& ScriptedInputSource::HoldKey(InputMoment from, InputMoment until, Key key) {
    Add(Action::KeyDown, from, from, static_cast<int>(key));
    return Add(Action::KeyUp, until, until, static_cast<int>(key));
}

ScriptedInputSource& ScriptedInputSource::HoldAxis(InputMoment from, InputMoment until,
                                                   std::string axis, float value) {
    // The name is copied here because the second step still needs it; that one can take it by
    // move. The axis is let go by holding it at 0.
    Add(Action::Axis, from, from, 0, {}, value, axis);
    return Add(Action::Axis, until, until, 0, {}, 0.0f, std::move(axis));
}

ScriptedInputSource& ScriptedInputSource::TypeText(InputMoment at, std::string text) {
    return Add(Action::Text, at, at, 0, {}, 0.0f, std::move(text));
}

ScriptedInputSource& ScriptedInputSource::ConnectGamepad(InputMoment at) {
    return Add(Action::PadConnect, at, at, 0);
}

ScriptedInputSource& ScriptedInputSource::DisconnectGamepad(InputMoment at) {
    return Add(Action::PadDisconnect, at, at, 0);
}

ScriptedInputSource& ScriptedInputSource::PressGamepadButton(InputMoment at, GamepadButton button) {
    return HoldGamepadButton(at, at, button);
}

ScriptedInputSource& ScriptedInputSource::HoldGamepadButton(InputMoment from, InputMoment until,
                                                            GamepadButton button) {
    Add(Action::PadButtonDown, from, from, static_cast<int>(button));
    return Add(Action::PadButtonUp, until, until, static_cast<int>(button));
}

ScriptedInputSource& ScriptedInputSource::HoldGamepadStick(InputMoment from, InputMoment until,
                                                           glm::vec2 tilt) {
    Add(Action::PadStick, from, from, 0, tilt);
    // Leaving out the position gives the default of (0, 0), which is the centred stick.
    return Add(Action::PadStick, until, until, 0);
}

// An empty script counts as finished, and adding a step to a finished one makes this false again.
bool ScriptedInputSource::Finished() const {
    return std::ranges::all_of(_steps, [](const Step& step) { return step.done; });
}

// Completed steps stay in the list and are skipped, which keeps the order of adding intact.
// Nothing may add steps while this loop runs, since growing _steps can invalidate the reference it
// holds.
void ScriptedInputSource::Feed(Input& input, const Time& time) {
    for (Step& step : _steps) {
        if (!step.done && step.start.Reached(time)) {
            Run(step, input, time);
        }
    }
}

void ScriptedInputSource::Run(Step& step, Input& input, const Time& time) {
    // Set before the switch because a step normally completes in one call; RunDrag overwrites it
    // while its drag is still under way.
    step.done = true;
    switch (step.action) {
        case Action::TouchDown:
            FingerPosition(step.code) = step.position;
            input.BeginTouch(step.code, step.position);
            break;
        case Action::TouchMove:
            FingerPosition(step.code) = step.position;
            input.MoveTouch(step.code, step.position);
            break;
        case Action::TouchDrag:
            RunDrag(step, input, time);
            break;
        case Action::TouchUp:
            // A release step carries no position of its own, so the finger lifts where the last
            // down, move or drag put it, or at (0, 0) if there was none.
            input.EndTouch(step.code, FingerPosition(step.code));
            break;
        case Action::TouchCancel:
            input.CancelTouch(step.code);
            break;
        case Action::KeyDown:
            input.PressKey(static_cast<Key>(step.code));
            break;
        case Action::KeyUp:
            input.ReleaseKey(static_cast<Key>(step.code));
            break;
        case Action::Axis:
            input.HoldAxis(step.text, step.value);
            break;
        case Action::Text:
            input.AddText(step.text);
            break;
        case Action::PadConnect:
            input.ConnectGamepad();
            break;
        case Action::PadDisconnect:
            input.DisconnectGamepad();
            break;
        case Action::PadButtonDown:
            input.PressGamepadButton(static_cast<GamepadButton>(step.code));
            break;
        case Action::PadButtonUp:
            input.ReleaseGamepadButton(static_cast<GamepadButton>(step.code));
            break;
        case Action::PadStick:
            input.TiltGamepadStick(step.position);
            break;
    }
}

// Runs once per frame until the drag completes. For a drag from frame 2 to frame 12, frame 7 gives
// progress (7 - 2) / 10 = 0.5, halfway between the captured start and the target.
void ScriptedInputSource::RunDrag(Step& step, Input& input, const Time& time) {
    if (!step.started) {
        step.started = true;
        // Takes the current time, not the scripted start, so a drag that begins late still starts
        // from the finger's position and squeezes its path into the time left. Starting at frame 5
        // instead of 2 leaves a span of 7.
        step.startedAt = step.start.Now(time);
        step.from = FingerPosition(step.code);
    }
    const double span = step.end.Value() - step.startedAt;
    // With no time left the drag jumps straight to its target, which also avoids dividing by zero.
    const double progress =
        span <= 0.0 ? 1.0 : std::clamp((step.end.Now(time) - step.startedAt) / span, 0.0, 1.0);
    step.done = progress >= 1.0;
    if (progress <= 0.0) {
        return;  // the drag's first frame: the finger is still where it starts
    }
    const glm::vec2 position = glm::mix(step.from, step.position, static_cast<float>(progress));
    FingerPosition(step.code) = position;
    input.MoveTouch(step.code, position);
}

// Finds the finger by linear search and adds it at (0, 0) if it is new. Use the returned reference
// at once: a later call that adds a finger may move the vector's storage.
glm::vec2& ScriptedInputSource::FingerPosition(int fingerId) {
    for (auto& [id, position] : _fingers) {
        if (id == fingerId) {
            return position;
        }
    }
    return _fingers.emplace_back(fingerId, glm::vec2(0.0f)).second;
}

}  // namespace engine
