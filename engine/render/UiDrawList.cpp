/*
 * Walks the object trees of the loaded scenes depth first, turns the graphics it finds into
 * entries, then sorts the entries and copies out their items. What an object inherits travels down
 * in a Context passed by value, so a change made for one object reaches its descendants but not
 * its siblings. Two counters shared by the whole walk number the sorting canvases and the visited
 * objects; both restart with each Collect.
 */
#include "engine/render/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

void UiDrawList::Collect(const World& world) {
    _entries.clear();
    _items.clear();
    _canvases = 0;
    _drawIndex = 0;
    for (Scene* scene : world.LoadedScenes()) {
        for (const GameObject* root : scene->RootObjects()) {
            Visit(*root, Context{});
        }
    }
    // Canvas index is compared before object index, so a nested canvas that overrides sorting with
    // an equal order draws after all of its parent canvas's own graphics, even those of later
    // siblings. Graphics of one object share a drawIndex, and the stable sort keeps them in
    // component order.
    std::ranges::stable_sort(_entries, [](const Entry& a, const Entry& b) {
        if (a.item.sortingOrder != b.item.sortingOrder) {
            return a.item.sortingOrder < b.item.sortingOrder;
        }
        if (a.canvasIndex != b.canvasIndex) {
            return a.canvasIndex < b.canvasIndex;
        }
        return a.drawIndex < b.drawIndex;
    });
    for (const Entry& entry : _entries) {
        _items.push_back(entry.item);
    }
}

void UiDrawList::Visit(const GameObject& object, Context context) {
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
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        context.frame = root ? rect->RootFrame(canvas->Size()) : rect->FrameIn(context.frame);
    }
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        context.groups = group->Apply(context.groups);
    }
    // Zero alpha skips only this object's graphics; its children are still visited and judged by
    // their own group state.
    if (context.inCanvas && context.groups.alpha > 0.0f) {
        AddGraphics(object, context);
    }
    ++_drawIndex;
    for (const Transform* child : object.GetTransform().Children()) {
        Visit(child->GetGameObject(), context);
    }
}

void UiDrawList::EnterCanvas(const Canvas& canvas, bool root, Context& context) {
    if (root) {
        context.inCanvas = true;
        context.scaleFactor = canvas.ScaleFactor();
    }
    if (root || canvas.OverrideSorting()) {
        context.sortingOrder = canvas.SortingOrder();
        context.canvasIndex = _canvases++;
    }
}

void UiDrawList::AddGraphics(const GameObject& object, const Context& context) {
    for (const auto& component : object.Components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (!graphic || !graphic->IsActiveAndEnabled()) {
            continue;
        }
        // With a scale factor of 2, x 10 and width 100 become pixels 20 and 200. The absolute
        // value keeps pixelsPerUnit positive under a mirrored frame: scale.y -1.5 gives 3.
        const Rect canvasRect = context.frame.CanvasRect();
        const float scale = context.scaleFactor;
        UiDrawItem item{graphic,
                        {canvasRect.x * scale, canvasRect.y * scale, canvasRect.width * scale,
                         canvasRect.height * scale},
                        std::abs(context.frame.scale.y) * scale,
                        context.groups.alpha,
                        context.sortingOrder};
        _entries.push_back({item, context.canvasIndex, _drawIndex});
    }
}

}  // namespace engine
