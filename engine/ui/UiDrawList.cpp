/*
 * Turns the canvas walk's nodes into draw items, one per enabled graphic, scaling canvas units to
 * screen pixels by the node's scale factor; nodes whose groups leave no alpha are dropped.
 */
#include "engine/ui/UiDrawList.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

Rect Scaled(const Rect& rect, float scale) {
    return {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
}

}  // namespace

void UiDrawList::Collect(const World& world) {
    _items.clear();
    _walk.Collect(world);
    for (const CanvasNode& node : _walk.Nodes()) {
        if (node.groups.alpha > 0.0f) {
            AddGraphics(node);
        }
    }
}

void UiDrawList::AddGraphics(const CanvasNode& node) {
    for (const auto& component : node.object->Components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (!graphic || !graphic->IsActiveAndEnabled()) {
            continue;
        }
        const float scale = node.scaleFactor;
        const glm::quat rotation = node.object->GetTransform().LocalRotation();
        // The absolute value keeps font sizes positive under a negative y scale. The angle comes
        // from z = sin(a/2) and w = cos(a/2): a quarter turn has both at 0.707, so atan2 gives
        // pi/4 and doubling it pi/2.
        _items.push_back({graphic, Scaled(node.frame.CanvasRect(), scale),
                          std::abs(node.frame.scale.y) * scale, node.groups.alpha,
                          node.sortingOrder, node.clipped, Scaled(node.clip, scale),
                          2.0f * std::atan2(rotation.z, rotation.w), node.frame.origin * scale});
    }
}

}  // namespace engine
