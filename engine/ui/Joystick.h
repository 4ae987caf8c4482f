#pragma once
// Joystick: the on-screen stick that steers the player. Its object's rectangle is the stick's
// base; an optional handle (a child rectangle anchored at the base's centre) shows the
// deflection.
//
//   auto& stick = base.GetGameObject().AddComponent<Joystick>();
//   stick.SetHandle(&knob);
//   stick.OutputEvent.Subscribe([](glm::vec2 direction) { ... });
//   base.SetScreenPosition(touch.position);   // a floating stick: put the base under the finger
//   stick.Drag(touch.position);               // on every move of that finger
//   stick.Reset();                            // when it lifts
//
// Drag reads the finger's offset from the base's centre in units of the base's half size on
// screen (so the base's edge is 1); longer offsets are cut to length 1, and offsets no longer
// than the dead zone read as no input. The handle moves by the output × half the base's size ×
// the handle range. Every Drag and Reset raises OutputEvent with the new direction; Reset
// raises (0, 0), so whoever listens stops. As a widget under the EventSystem it also takes
// presses, drags and releases directly (down and drag steer, up resets).
//
// Traps: the base needs a RectTransform with a non-empty rectangle; otherwise Drag reports
// an error and outputs nothing.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

class Joystick : public Component,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler {
public:
    Event<glm::vec2> OutputEvent;

    glm::vec2 Direction() const { return _direction; }
    float Horizontal() const { return _direction.x; }
    float Vertical() const { return _direction.y; }

    float DeadZone() const { return _deadZone; }
    void SetDeadZone(float deadZone);  // clamped to 0..1
    float HandleRange() const { return _handleRange; }
    void SetHandleRange(float range) { _handleRange = range; }
    void SetHandle(RectTransform* handle) { _handle = handle; }

    void Drag(glm::vec2 screenPosition);
    void Reset();

    void OnPointerDown(const PointerEventData& event) override { Drag(event.position); }
    void OnDrag(const PointerEventData& event) override { Drag(event.position); }
    void OnPointerUp(const PointerEventData& /*event*/) override { Reset(); }

private:
    void Output(glm::vec2 direction, glm::vec2 halfSize);

    Ref<RectTransform> _handle;
    glm::vec2 _direction{0.0f};
    float _deadZone = 0.0f;
    float _handleRange = 1.0f;
};

}  // namespace engine
