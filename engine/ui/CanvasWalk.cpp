/*
 * Flattens the UI objects of the loaded scenes into one list in draw order. Visit goes depth
 * first, carrying frame, clip, group state and canvas order down in a Context, and appends a node
 * for each object it reaches inside a canvas; Collect then sorts the nodes by sorting order,
 * canvas index and walk index.
 */
#include "engine/ui/CanvasWalk.h"

#include <algorithm>
#include <tuple>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

Rect Overlap(const Rect& a, const Rect& b) {
    const glm::vec2 min = glm::max(a.Min(), b.Min());
    // Disjoint rects give a zero size rather than a negative one: spans 0..10 and 20..30 yield min
    // 20 and max 20.
    const glm::vec2 max = glm::max(min, glm::min(a.Max(), b.Max()));
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

}  // namespace

void CanvasWalk::Collect(const World& world) {
    _nodes.clear();
    _canvases = 0;
    for (Scene* scene : world.LoadedScenes()) {
        for (GameObject* root : scene->RootObjects()) {
            Visit(*root, Context{});
        }
    }
    // The walk index makes the keys unique, so the unstable sort needs no scratch buffer and
    // still keeps scene order on ties.
    std::ranges::sort(_nodes, {}, [](const CanvasNode& node) {
        return std::tuple(node.sortingOrder, node.canvasIndex, node.walkIndex);
    });
}

// The context is passed by value, so what one object changes reaches its descendants but not its
// siblings.
void CanvasWalk::Visit(GameObject& object, Context context) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    const auto* canvas = object.GetComponent<Canvas>();
    if (canvas && !canvas->Enabled()) {
        return;
    }
    const bool root = canvas && !context.inCanvas;
    if (canvas) {
        EnterCanvas(*canvas, root, context);
    }
    CanvasNode& node = context.node;
    const auto* rect = object.GetComponent<RectTransform>();
    // An object without a RectTransform keeps the frame it inherited, and its children lay out in
    // that.
    if (rect) {
        node.frame = root ? rect->RootFrame(canvas->Size()) : rect->FrameIn(node.frame);
        if (const auto* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
            const Rect own = node.frame.CanvasRect();
            node.clip = node.clipped ? Overlap(node.clip, own) : own;
            node.clipped = true;
        }
    }
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        node.groups = group->Apply(node.groups);
    }
    if (context.inCanvas) {
        node.object = &object;
        node.hasRectTransform = rect != nullptr;
        node.walkIndex = static_cast<int>(_nodes.size());
        _nodes.push_back(node);
    }
    for (Transform* child : object.GetTransform().Children()) {
        Visit(child->GetGameObject(), context);
    }
}

void CanvasWalk::EnterCanvas(const Canvas& canvas, bool root, Context& context) {
    CanvasNode& node = context.node;
    if (root) {
        context.inCanvas = true;
        node.scaleFactor = canvas.ScaleFactor();
    }
    // A nested canvas that doesn't override sorting keeps the enclosing canvas's order and index,
    // so its objects sort among that canvas's own.
    if (root || canvas.OverrideSorting()) {
        node.sortingOrder = canvas.SortingOrder();
        node.canvasIndex = _canvases++;
    }
    const auto* raycaster = canvas.GetComponent<GraphicRaycaster>();
    // Replaced at each canvas, not inherited: a nested canvas needs its own enabled raycaster.
    node.raycastable = raycaster && raycaster->Enabled();
}

}  // namespace engine
