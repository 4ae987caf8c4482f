#pragma once
// EventSystem: UI raycasts and pointer dispatch — the world module that turns touches and the
// mouse into presses, drags and clicks on widgets.
//
//   auto& events = world.Module<EventSystem>();
//   for (const RaycastResult& hit : events.RaycastAll(touch.position)) { ... }   // top-most first
//   events.Click({540, 120});          // a bot's tap: press and release at once, same path
//
// Raycasts. Every graphic that is hit (see Graphic) is returned, top-most first: the objects
// in CanvasWalk's draw order read backwards, the graphics on one object in component order.
// Hits are not filtered by layer; each carries its object, whose Layer() tells UI from the rest.
//
// Dispatch. In the Input phase of every frame, after Input has applied the frame's input, each
// touch is a pointer (id = finger id); while no finger is down, the left mouse button is one
// (kMousePointerId). Began presses: the nearest IPointerDownHandler from the top-most hit upward
// gets OnPointerDown, and the drag, up and click handlers are found the same way. Moved sends
// OnDrag to the drag handler, Ended sends OnPointerUp to the up handler and, if the release is
// over the same click handler, OnPointerClick, unless the pointer was dragged more than
// kDragThreshold pixels from the press with a drag handler to take it (a scrolled list does not
// click the row the finger lifts over). Canceled sends the up without a click.
// Click(point) presses and releases at once through the same steps (kClickPointerId). A turn of
// the mouse wheel sends OnScroll to the nearest IScrollHandler from the top-most hit under the
// mouse pointer upward; Scroll(point, notches) does the same at any point. A clipped graphic
// (RectMask) is hit only inside its clip rectangle.
//
// Selection. One component at a time may be selected (a focused text field): SetSelected tells
// the one before OnDeselect, then the new one OnSelect. A press that lands neither on the selected
// component nor on something inside it drops the selection before the press is handed on, so
// pressing anywhere else unfocuses a field, and pressing another field moves the focus there.
//
// Traps: handlers are found at the press; one destroyed meanwhile is skipped. A touch that
// began before the module existed is ignored until it ends. Rotation of UI elements is not
// considered by hit tests (see RectTransform).
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasWalk.h"

namespace engine {

class Graphic;
class Input;
struct PointerEventData;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;  // of the canvas it draws in (its own if it overrides sorting)
};

class EventSystem : public WorldModule {
public:
    static constexpr int kMousePointerId = -1;
    static constexpr int kClickPointerId = -2;
    static constexpr float kDragThreshold = 10.0f;  // pixels

    explicit EventSystem(World& world);
    ~EventSystem() override;

    // Fills `results` (cleared first) with the graphics under the screen point, top-most first.
    void RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const;
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint) const;

    // A press and release at the point, now. Returns the object whose click handler received
    // the click, or null when the point hits no click handler.
    GameObject* Click(glm::vec2 screenPoint);
    // A wheel turn of `notches` over the point, now.
    void Scroll(glm::vec2 screenPoint, glm::vec2 notches);

    // Null when nothing is; a component that is no ISelectHandler is taken as null.
    Component* Selected() const { return _selected.Get(); }
    void SetSelected(Component* selectable);

private:
    struct PointerState {
        int id = 0;
        Ref<Component> downHandler;
        Ref<Component> upHandler;
        Ref<Component> clickHandler;
        Ref<Component> dragHandler;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 position{0.0f};
        bool dragged = false;  // past the threshold, with a drag handler: no click
    };

    void ProcessFrame();
    void ProcessTouches();
    void ProcessMouse();
    void Press(int pointerId, glm::vec2 position);
    void Drag(int pointerId, glm::vec2 position);
    GameObject* Release(int pointerId, glm::vec2 position, bool canceled);
    PointerState* FindPointer(int pointerId);
    GameObject* TopHit(glm::vec2 screenPoint);

    World& _world;
    Input& _input;
    World::HookId _hook = 0;
    std::vector<PointerState> _pointers;
    Ref<Component> _selected;
    std::vector<RaycastResult> _hits;
    mutable CanvasWalk _walk;
};

}  // namespace engine
