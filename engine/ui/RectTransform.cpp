/*
 * Turns anchors, pivots and size deltas into rectangles, in canvas units and then in screen
 * pixels. Frame climbs recursively to the root canvas, or to the topmost RectTransform, and each
 * level on the way back is placed by FrameIn inside its parent's frame. Nothing is cached, so a
 * changed anchor or scale shows in the next query. The screen functions multiply by the root
 * canvas's scale factor as a last step.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layers.h"

namespace engine {

// A negative scale swaps the corners, so they are sorted to keep width and height from going
// negative: origin 100, scale -1 and local x from -20 to 30 give 120 and 70, hence x 70 and width
// 50.
Rect RectFrame::CanvasRect() const {
    const glm::vec2 a = ToCanvas(rect.Min());
    const glm::vec2 b = ToCanvas(rect.Max());
    const glm::vec2 min = glm::min(a, b);
    const glm::vec2 max = glm::max(a, b);
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

RectTransform& RectTransform::CreateObject(World& world, std::string name, RectTransform* parent) {
    GameObject& object =
        world.CreateGameObject(std::move(name), parent ? &parent->GetTransform() : nullptr);
    object.SetLayer(Layers::UI);
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        if (auto* rect = t->GetGameObject().GetComponent<RectTransform>()) {
            return rect;
        }
    }
    return nullptr;
}

// The root canvas ends the recursion before its own anchors are read; its size comes from the
// Canvas alone.
RectFrame RectTransform::Frame() const {
    if (const auto* canvas = GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
        return RootFrame(canvas->Size());
    }
    const RectTransform* parent = ParentRect();
    return FrameIn(parent ? parent->Frame() : RectFrame{});
}

// In a parent rectangle (-200, -100, 400, 200), anchors both at (0.5, 0), size delta (100, 50),
// pivot (0.5, 0.5) and anchored position (0, 30) put the pivot at (0, -70) in the parent's local
// points and make the element's own rectangle (-50, -25, 100, 50). Local scale goes into the
// frame's scale and leaves the rectangle unscaled.
RectFrame RectTransform::FrameIn(const RectFrame& parent) const {
    const glm::vec2 parentMin = parent.rect.Min();
    const glm::vec2 parentSize = parent.rect.Size();
    const glm::vec2 anchorMin = parentMin + parentSize * _anchorMin;
    const glm::vec2 anchorMax = parentMin + parentSize * _anchorMax;
    const glm::vec2 size = anchorMax - anchorMin + _sizeDelta;
    const glm::vec2 pivot = glm::mix(anchorMin, anchorMax, _pivot) + _anchoredPosition;
    const glm::vec3 scale = GetTransform().LocalScale();

    RectFrame frame;
    frame.origin = parent.ToCanvas(pivot);
    frame.scale = parent.scale * glm::vec2(scale.x, scale.y);
    frame.rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    return frame;
}

RectFrame RectTransform::RootFrame(glm::vec2 canvasSize) const {
    RectFrame frame;
    frame.origin = _pivot * canvasSize;
    frame.rect = {-_pivot.x * canvasSize.x, -_pivot.y * canvasSize.y, canvasSize.x, canvasSize.y};
    return frame;
}

namespace {

float ScaleFactorOf(const GameObject& object) {
    const Canvas* root = Canvas::RootOf(object);
    return root ? root->ScaleFactor() : 1.0f;
}

}  // namespace

Rect RectTransform::ScreenRect() const {
    const Rect canvas = CanvasRect();
    const float scale = ScaleFactorOf(GetGameObject());
    return {canvas.x * scale, canvas.y * scale, canvas.width * scale, canvas.height * scale};
}

glm::vec2 RectTransform::ScreenPosition() const {
    return Frame().origin * ScaleFactorOf(GetGameObject());
}

void RectTransform::SetScreenPosition(glm::vec2 screenPoint) {
    const glm::vec2 target = screenPoint / ScaleFactorOf(GetGameObject());
    const glm::vec2 offset = target - Frame().origin;
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentScale = parent ? parent->Frame().scale : glm::vec2(1.0f);
    // Anchored positions are in the parent's units, so the parent's scale is divided out: 30
    // pixels at scale factor 2 and parent scale 0.5 are 15 canvas units and a change of 30. An
    // axis with parent scale 0 is left as it is, which avoids a division by zero.
    for (int axis = 0; axis < 2; ++axis) {
        if (parentScale[axis] != 0.0f) {
            _anchoredPosition[axis] += offset[axis] / parentScale[axis];
        }
    }
}

}  // namespace engine
