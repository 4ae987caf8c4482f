#pragma once
// CanvasWalk: the objects of a world's canvases in draw order, with what their ancestors say
// about them. UI drawing (UiDrawList) reads it in order and UI raycasts (EventSystem) backwards,
// so what is drawn on top is what is touched first.
//
//   CanvasWalk walk;                 // keep one: its storage is reused
//   walk.Collect(world);
//   for (const CanvasNode& node : walk.Nodes()) { ... }                      // back to front
//   const auto& nodes = walk.Nodes();
//   for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) { ... }  // top-most first
//
// Order: root canvases and canvases that override sorting by sorting order, equal orders in
// scene order; inside one of them, parents before children and earlier siblings before later
// ones. A nested canvas that does not override sorting takes its place in its parent's order.
// Left out: inactive objects, disabled canvases with everything below them, objects under no
// canvas. Canvas groups count from wherever they sit, also above the root canvas. A RectMask
// gives its object and all below it a clip rectangle, the overlap of every mask above.
//
// Traps: the walk says nothing about graphics; which of an object's graphics count (enabled,
// raycast target, transparent) is the reader's rule. An object without a RectTransform carries
// its parent's frame. Nodes point into the world: collect again after the hierarchy changes.
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class World;

struct CanvasNode {
    GameObject* object = nullptr;
    RectFrame frame;           // canvas units; the parent's when it has no RectTransform
    CanvasGroupState groups;   // the enabled groups on it and above it, combined
    float scaleFactor = 1.0f;  // of its root canvas: screen pixels per canvas unit
    int sortingOrder = 0;      // of the canvas it draws in (its own if it overrides sorting)
    bool hasRectTransform = false;
    bool raycastable = false;  // its nearest canvas (itself too) has an enabled raycaster
    bool clipped = false;      // a RectMask on it or above it limits it to `clip`
    Rect clip;                 // canvas units; empty when the masks do not overlap
    // The order's keys after the sorting order: the canvas it draws in among those that sort,
    // counted in scene order, and the object's place in the scene-order walk.
    int canvasIndex = 0;
    int walkIndex = 0;
};

class CanvasWalk {
public:
    // Replaces the nodes with those of the world's loaded scenes, back to front.
    void Collect(const World& world);
    const std::vector<CanvasNode>& Nodes() const { return _nodes; }

private:
    struct Context {
        CanvasNode node;
        bool inCanvas = false;
    };

    void Visit(GameObject& object, Context context);
    void EnterCanvas(const Canvas& canvas, bool root, Context& context);

    std::vector<CanvasNode> _nodes;
    int _canvases = 0;
};

}  // namespace engine
