#include "engine/ui/UiDrawList.h"

#include <cmath>

#include "engine/ui/Graphic.h"

namespace engine {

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
        const Rect canvasRect = node.frame.CanvasRect();
        const float scale = node.scaleFactor;
        _items.push_back({graphic,
                          {canvasRect.x * scale, canvasRect.y * scale, canvasRect.width * scale,
                           canvasRect.height * scale},
                          std::abs(node.frame.scale.y) * scale,
                          node.groups.alpha,
                          node.sortingOrder});
    }
}

}  // namespace engine
