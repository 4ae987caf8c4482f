/*
 * Turns each frame's touches, mouse state and wheel into calls on handler components. ProcessFrame
 * picks the source and feeds Press, Drag and Release, which share one PointerState per pointer id:
 * Press records the handlers above the hit object, and the other two call what it recorded. Hit
 * tests go through RaycastAll, which collects the canvas walk afresh. Handlers may call back into
 * this class, so pointer and selection state is updated before the handler that learns of it runs.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
namespace {

// The nearest active and enabled component on the object or an ancestor that handles `Handler`.
template <class Handler>
Component* FindHandler(GameObject* object) {
    // A null object skips the loop and gives null, so callers can pass a miss straight in. A
    // disabled handler does not stop the search; it goes on to the parents.
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
        for (const auto& component : t->GetGameObject().Components()) {
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) {
                return component.get();
            }
        }
    }
    return nullptr;
}

template <class Handler>
Handler* As(const Ref<Component>& component) {
    // The cast of a null pointer is null, so a handler that was never found and one destroyed
    // since the press look the same to callers.
    return dynamic_cast<Handler*>(component.Get());
}

// Graphic's hit rule for an object: it has its own RectTransform, and its canvas and groups
// let raycasts in.
bool IsUnderPoint(const CanvasNode& node, glm::vec2 screenPoint) {
    // Frames and clips are in canvas units: at a scale factor of 2, screen point (540, 120) is
    // tested as (270, 60).
    const glm::vec2 canvasPoint = screenPoint / node.scaleFactor;
    // An object without a RectTransform carries its parent's frame, so without the
    // hasRectTransform test it would be hit all over its parent's area.
    return node.raycastable && node.groups.blocksRaycasts && node.hasRectTransform &&
           node.frame.CanvasRect().Contains(canvasPoint) &&
           (!node.clipped || node.clip.Contains(canvasPoint));
}

void AddRaycastTargets(const CanvasNode& node, std::vector<RaycastResult>& results) {
    for (const auto& component : node.object->Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic && graphic->IsActiveAndEnabled() && graphic->RaycastTarget()) {
            results.push_back({node.object, graphic, node.sortingOrder});
        }
    }
}

}  // namespace

EventSystem::EventSystem(World& world) : _world(world), _input(world.Module<Input>()) {
    _hook = _world.AddHook(FramePhase::Input, [this] { ProcessFrame(); });
}

// The hook captures this, so it has to be removed before the object is gone.
EventSystem::~EventSystem() {
    _world.RemoveHook(_hook);
}

// ---------------------------------------------------------------------------------------------
// Raycasts

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPoint) const {
    std::vector<RaycastResult> results;
    RaycastAll(screenPoint, results);
    return results;
}

// The walk is collected on every call because a handler may have changed the hierarchy since the
// last one. Results hold object pointers, not nodes, since the next collection replaces the nodes.
void EventSystem::RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const {
    results.clear();
    _walk.Collect(_world);
    const std::vector<CanvasNode>& nodes = _walk.Nodes();
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        if (IsUnderPoint(*node, screenPoint)) {
            AddRaycastTargets(*node, results);
        }
    }
}

// _hits is scratch storage that the next call overwrites; only the object pointer leaves here.
GameObject* EventSystem::TopHit(glm::vec2 screenPoint) {
    RaycastAll(screenPoint, _hits);
    return _hits.empty() ? nullptr : _hits.front().gameObject;
}

// ---------------------------------------------------------------------------------------------
// Dispatch

void EventSystem::ProcessFrame() {
    if (_input.TouchCount() > 0) {
        ProcessTouches();
    } else {
        ProcessMouse();
    }
    // The wheel is read whether touches or the mouse drove the pointers, and after them.
    if (const glm::vec2 wheel = _input.MouseScrollDelta(); wheel != glm::vec2(0.0f)) {
        Scroll(_input.MousePosition(), wheel);
    }
}

void EventSystem::Scroll(glm::vec2 screenPoint, glm::vec2 notches) {
    // Needs no press and touches no PointerState. With no handler under the point, the turn is
    // dropped.
    if (auto* handler =
            dynamic_cast<IScrollHandler*>(FindHandler<IScrollHandler>(TopHit(screenPoint)))) {
        PointerEventData event{kMousePointerId, screenPoint, glm::vec2(0.0f), screenPoint};
        event.scrollDelta = notches;
        handler->OnScroll(event);
    }
}

void EventSystem::ProcessTouches() {
    for (int i = 0; i < _input.TouchCount(); ++i) {
        const Touch touch = _input.GetTouch(i);
        switch (touch.phase) {
            case TouchPhase::Began:
                Press(touch.fingerId, touch.position);
                break;
            case TouchPhase::Moved:
                Drag(touch.fingerId, touch.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                Release(touch.fingerId, touch.position, touch.phase == TouchPhase::Canceled);
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
}

// The press frame sends no drag, as the held branch is an else. The release is tested on its own,
// so a button that goes down and up within one frame still gives both a press and a release.
void EventSystem::ProcessMouse() {
    const glm::vec2 position = _input.MousePosition();
    if (_input.GetMouseButtonDown(MouseButton::Left)) {
        Press(kMousePointerId, position);
    } else if (_input.GetMouseButton(MouseButton::Left)) {
        Drag(kMousePointerId, position);
    }
    if (_input.GetMouseButtonUp(MouseButton::Left)) {
        Release(kMousePointerId, position, false);
    }
}

// The pointer aims into _pointers and is good only until an entry is added or erased, which any
// handler can cause.
EventSystem::PointerState* EventSystem::FindPointer(int pointerId) {
    auto found = std::ranges::find(_pointers, pointerId, &PointerState::id);
    return found == _pointers.end() ? nullptr : &*found;
}

void EventSystem::Press(int pointerId, glm::vec2 position) {
    // A repeated press with the same id replaces the old entry, so an id has at most one entry and
    // FindPointer is unambiguous.
    std::erase_if(_pointers, [pointerId](const PointerState& p) { return p.id == pointerId; });
    GameObject* hit = TopHit(position);
    PointerState state;
    state.id = pointerId;
    // Each handler is looked up separately, so they may sit on different objects: for a button in
    // a scrolled list, the click can go to the button and the drag to the list.
    state.downHandler = FindHandler<IPointerDownHandler>(hit);
    state.upHandler = FindHandler<IPointerUpHandler>(hit);
    state.clickHandler = FindHandler<IPointerClickHandler>(hit);
    state.dragHandler = FindHandler<IDragHandler>(hit);
    // A press can only drop the selection here, not set one. When nothing is selected and the hit
    // has no select handler, both sides are null and nothing happens.
    if (FindHandler<ISelectHandler>(hit) != _selected.Get()) {
        SetSelected(nullptr);
    }
    state.pressPosition = position;
    state.position = position;
    _pointers.push_back(state);
    // Handlers run last: they may press, release or click themselves.
    if (auto* handler = As<IPointerDownHandler>(state.downHandler)) {
        handler->OnPointerDown({pointerId, position, glm::vec2(0.0f), position});
    }
}

void EventSystem::Drag(int pointerId, glm::vec2 position) {
    PointerState* state = FindPointer(pointerId);
    // An unknown id is a pointer whose press was not seen or that was already released. The
    // position test matters for the mouse, for which Drag is called on every frame the button is
    // held.
    if (!state || position == state->position) {
        return;
    }
    const PointerEventData event{pointerId, position, position - state->position,
                                 state->pressPosition};
    state->position = position;
    // Copied out because OnDrag may release this pointer, which erases the entry that state points
    // to. All writes through state come before that call.
    const Ref<Component> target = state->dragHandler;
    // From a press at (100, 100), a move to (106, 108) is exactly 10 pixels away and still clicks;
    // (107, 108) is about 10.6 away and does not. The flag is not cleared by moving back. Without
    // a drag handler, movement alone does not cancel the click.
    if (target && glm::distance(position, state->pressPosition) > kDragThreshold) {
        state->dragged = true;
    }
    if (auto* handler = As<IDragHandler>(target)) {
        handler->OnDrag(event);
    }
}

GameObject* EventSystem::Release(int pointerId, glm::vec2 position, bool canceled) {
    PointerState* found = FindPointer(pointerId);
    if (!found) {
        return nullptr;
    }
    // Copied and erased before any handler runs, so a nested Release of the same id finds nothing
    // and a nested Press starts a fresh entry.
    const PointerState state = *found;
    std::erase_if(_pointers, [pointerId](const PointerState& p) { return p.id == pointerId; });
    const PointerEventData event{pointerId, position, position - state.position,
                                 state.pressPosition};
    if (auto* handler = As<IPointerUpHandler>(state.upHandler)) {
        handler->OnPointerUp(event);
    }
    // Read only after OnPointerUp, which may have destroyed the click handler. The raycast comes
    // last in the test, so it runs only when a click is still possible, and it sees the changes
    // the up handler made.
    Component* click = state.clickHandler.Get();
    if (canceled || state.dragged || !click ||
        FindHandler<IPointerClickHandler>(TopHit(position)) != click) {
        return nullptr;
    }
    dynamic_cast<IPointerClickHandler*>(click)->OnPointerClick(event);
    return &click->GetGameObject();
}

void EventSystem::SetSelected(Component* selectable) {
    if (!dynamic_cast<ISelectHandler*>(selectable)) {
        selectable = nullptr;
    }
    // Null also when the selected component has been destroyed; then there is nobody to send
    // OnDeselect to.
    Component* previous = _selected.Get();
    if (selectable == previous) {
        return;
    }
    // Stored first, so a handler that reads or changes the selection sees the new one.
    _selected = selectable;
    if (previous) {
        dynamic_cast<ISelectHandler*>(previous)->OnDeselect();
    }
    // OnDeselect may have selected something else, in which case this component is no longer the
    // selection and must not get OnSelect.
    if (selectable && _selected.Get() == selectable) {
        dynamic_cast<ISelectHandler*>(selectable)->OnSelect();
    }
}

// Its own pointer id keeps the simulated tap from replacing a mouse or finger press in progress.
GameObject* EventSystem::Click(glm::vec2 screenPoint) {
    Press(kClickPointerId, screenPoint);
    return Release(kClickPointerId, screenPoint, false);
}

}  // namespace engine
