#pragma once
// InputSource: something that feeds the Input module once per frame — a window's event pump,
// a scripted timeline for tests and headless runs, a bot.
//
// Register it with Input::AddSource, which owns it. Feed is called in the Input phase of every
// frame, in registration order, and should only call Input's feeding operations (BeginTouch,
// PressKey, ...). What it feeds is applied right after all sources have run, so the game sees
// it in the same frame. Trap: a source must not remove itself (Input::RemoveSource) from its
// own Feed; remove it between frames.

namespace engine {

class Input;
class Time;

class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Feed(Input& input, const Time& time) = 0;
};

}  // namespace engine
