#pragma once
// RectTransform: where a UI element sits inside its parent's rectangle.
//
// The anchors (fractions of the parent rectangle, (0,0) bottom-left to (1,1) top-right) give a
// reference area in the parent; the size delta is added to the area's size, and the pivot (a
// fraction of the element's own rectangle) is placed at the anchored position measured from the
// point of the reference area that the pivot names. Equal anchors make a fixed-size element
// (size = size delta); anchors (0,0)-(1,1) with size delta 0 stretch it over the parent.
//
//   RectTransform& panel = RectTransform::CreateObject(world, "Panel", &canvasRect);
//   panel.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});   // bottom centre
//   panel.SetSizeDelta({400, 200});
//   panel.SetAnchoredPosition({0, 150});
//   engine::Rect onScreen = panel.ScreenRect();     // pixels, origin bottom-left
//
// Canvas units are the root canvas's reference pixels: the root canvas (Canvas) covers the
// screen with a size of screen pixels / its scale factor, and screen rectangle = canvas
// rectangle × scale factor. The parent rectangle is the one of the nearest ancestor that has a
// RectTransform; an element under no canvas and no such ancestor is placed in an empty
// rectangle at the origin.
//
// Traps: the element's Transform contributes only its local scale (x, y), applied about the
// pivot; its position and rotation play no part in UI placement or hit tests — move UI with the
// anchored position (a turn about z only turns the element's own drawing, see UiDrawList). The root
// canvas's own anchors, size and position are ignored. Rectangles are computed on each call by
// walking up the parents; a steady frame should not ask for them in a loop over a big hierarchy.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

// An element's placement in canvas units: canvas point = origin + scale × local point, where
// local points are measured from the element's pivot.
struct RectFrame {
    glm::vec2 origin{0.0f};
    glm::vec2 scale{1.0f};
    Rect rect;  // the element's own rectangle in local points

    glm::vec2 ToCanvas(glm::vec2 local) const { return origin + scale * local; }
    Rect CanvasRect() const;
};

class RectTransform : public Component {
public:
    // A new object on the UI layer with a RectTransform, as a child of `parent` if given.
    static RectTransform& CreateObject(World& world, std::string name,
                                       RectTransform* parent = nullptr);

    glm::vec2 AnchorMin() const { return _anchorMin; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMin(glm::vec2 anchor) { _anchorMin = anchor; }
    void SetAnchorMax(glm::vec2 anchor) { _anchorMax = anchor; }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot) { _pivot = pivot; }
    glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(glm::vec2 position) { _anchoredPosition = position; }
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 size) { _sizeDelta = size; }

    // The element's own rectangle relative to its pivot, in its local units (unscaled).
    Rect LocalRect() const { return Frame().rect; }
    Rect CanvasRect() const { return Frame().CanvasRect(); }
    Rect ScreenRect() const;
    // The pivot in screen pixels, and the anchored position that puts it on a screen point.
    glm::vec2 ScreenPosition() const;
    void SetScreenPosition(glm::vec2 screenPoint);

    RectFrame Frame() const;
    // This element placed in the frame of its parent rectangle.
    RectFrame FrameIn(const RectFrame& parent) const;
    // The frame of a root canvas of the given size in canvas units.
    RectFrame RootFrame(glm::vec2 canvasSize) const;
    // The nearest ancestor's RectTransform, or null.
    RectTransform* ParentRect() const;

private:
    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f};
};

}  // namespace engine
