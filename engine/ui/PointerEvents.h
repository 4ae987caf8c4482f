#pragma once
// The pointer contract between the EventSystem and UI widgets. A component that also derives
// from one of these interfaces receives that event when a press lands on its object or on one
// of its descendants (the nearest active and enabled handler wins):
//
//   class Joystick : public Component, public IPointerDownHandler, public IDragHandler, ... {
//       void OnPointerDown(const PointerEventData& event) override { Drag(event.position); }
//   };
//
// Down goes to the handler under the press; drags and the up go to the handlers found at the
// press, wherever the pointer is now; a click goes to the click handler under the press only if
// the release is over that same handler. A mouse wheel turn goes to the scroll handler under the
// mouse pointer. Positions are screen pixels, origin bottom-left. The EventSystem's selected
// component (a focused text field) hears OnSelect and OnDeselect as the selection moves.
#include <glm/glm.hpp>

namespace engine {

struct PointerEventData {
    int pointerId = 0;  // a finger id, or EventSystem::kMousePointerId / kClickPointerId
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};  // wheel notches, y positive turned away from the user
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& event) = 0;
};

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

}  // namespace engine
