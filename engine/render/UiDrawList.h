#pragma once
// UiDrawList: every UI graphic of a world that should be drawn this frame, back to front, with
// its screen rectangle and the alpha its canvas groups give it.
//
//   UiDrawList list;                 // keep one: its storage is reused
//   list.Collect(world);
//   for (const UiDrawItem& item : list.Items()) { ... }   // first drawn first
//
// The order is the one UI raycasts use, reversed (EventSystem hits top-most first): root
// canvases and canvases that override sorting by sorting order, equal orders in scene order;
// inside a canvas, parents before children and earlier siblings before later ones; graphics on
// one object in component order. Skipped: inactive objects, disabled graphics, disabled
// canvases with everything below them, graphics outside any canvas, and graphics whose canvas
// groups make them fully transparent.
//
// Traps: rectangles follow RectTransform (position and scale, no rotation); a graphic on an
// object without a RectTransform sits on its parent's rectangle.
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class Graphic;

struct UiDrawItem {
    const Graphic* graphic = nullptr;
    Rect screenRect;             // pixels, origin bottom-left
    float pixelsPerUnit = 1.0f;  // screen pixels per local unit upward (font sizes scale by it)
    float groupAlpha = 1.0f;     // the canvas groups' combined alpha, not the graphic's own
    int sortingOrder = 0;
};

class UiDrawList {
public:
    void Collect(const World& world);
    const std::vector<UiDrawItem>& Items() const { return _items; }

private:
    struct Context {
        RectFrame frame;
        CanvasGroupState groups;
        float scaleFactor = 1.0f;
        bool inCanvas = false;
        int sortingOrder = 0;
        int canvasIndex = 0;
    };
    struct Entry {
        UiDrawItem item;
        int canvasIndex;
        int drawIndex;
    };

    void Visit(const GameObject& object, Context context);
    void EnterCanvas(const Canvas& canvas, bool root, Context& context);
    void AddGraphics(const GameObject& object, const Context& context);

    std::vector<Entry> _entries;
    std::vector<UiDrawItem> _items;
    int _canvases = 0;
    int _drawIndex = 0;
};

}  // namespace engine
