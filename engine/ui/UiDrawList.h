#pragma once
// UiDrawList: every UI graphic of a world that should be drawn this frame, back to front, with
// its screen rectangle and the alpha its canvas groups give it.
//
//   UiDrawList list;                 // keep one: its storage is reused
//   list.Collect(world);
//   for (const UiDrawItem& item : list.Items()) { ... }   // first drawn first
//
// The order is CanvasWalk's (the one UI raycasts read backwards): root canvases and canvases
// that override sorting by sorting order, equal orders in scene order; inside a canvas, parents
// before children and earlier siblings before later ones; graphics on one object in component
// order. Skipped: inactive objects, disabled graphics, disabled canvases with everything below
// them, graphics outside any canvas, and graphics whose canvas groups make them fully
// transparent.
//
// A graphic under a RectMask carries the mask's clip rectangle; the rectangle it gives is still
// the whole graphic's, and the batcher cuts what lies outside the clip (after turning it).
//
// An object's own turn about its z axis turns its graphics about its pivot (spinning rays,
// wobbling badges); the rectangle stays the unturned one.
//
// Traps: rectangles follow RectTransform (position and scale); a turn is the object's own and
// does not pass to its children, nor to hit tests. A graphic on an object without a
// RectTransform sits on its parent's rectangle.
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic;

struct UiDrawItem {
    const Graphic* graphic = nullptr;
    Rect screenRect;             // pixels, origin bottom-left
    float pixelsPerUnit = 1.0f;  // screen pixels per local unit upward (font sizes scale by it)
    float groupAlpha = 1.0f;     // the canvas groups' combined alpha, not the graphic's own
    int sortingOrder = 0;
    bool clipped = false;
    Rect clip;              // pixels, when clipped
    float turn = 0.0f;      // radians counter-clockwise about the pivot
    glm::vec2 pivot{0.0f};  // pixels
};

class UiDrawList {
public:
    void Collect(const World& world);
    const std::vector<UiDrawItem>& Items() const { return _items; }

private:
    void AddGraphics(const CanvasNode& node);

    CanvasWalk _walk;
    std::vector<UiDrawItem> _items;
};

}  // namespace engine
