#pragma once
// ScrollView: a vertical list taller than the space it has. A content rectangle inside a viewport
// moves up and down under a drag or the mouse wheel, never past its ends, and shows only what is
// inside the viewport.
//
//   RectTransform& viewport = ...;                      // the visible window, with an Image
//   viewport.GetGameObject().AddComponent<RectMask>();  // that catches the drags between rows
//   RectTransform& content = RectTransform::CreateObject(world, "Content", &viewport);
//   ScrollView& scroll = viewport.GetGameObject().AddComponent<ScrollView>();
//   scroll.Configure({.viewport = viewport, .content = content});
//   scroll.SetScrollPosition(400.0f);   // 400 canvas units down from the top
//
// Configure pins the content to the viewport's top edge across its full width (anchors top,
// pivot top centre); the content keeps its own height, and the scroll position is its anchored
// y: 0 shows its top, MaxScroll() (content height − viewport height, at least 0) its bottom.
// Every change of the position is clamped to that range, including content that shrank.
//
// Drags anywhere on the viewport or on what it holds move the content with the pointer, in canvas
// units; a wheel notch moves it wheelStep units, turned away from the user shows what lies above.
// A press that ends as a tap still clicks the button it landed on.
//
// Traps: the view clips only with a RectMask on the viewport (without one the content shows past
// it). Drags reach the view only from graphics that are raycast targets; a nearer drag handler
// below it (a joystick) takes them instead.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

class ScrollView : public Component, public IDragHandler, public IScrollHandler {
public:
    struct Settings {
        Ref<RectTransform> viewport;
        Ref<RectTransform> content;
        float wheelStep = 120.0f;  // canvas units per wheel notch
    };

    void Configure(Settings settings);

    float ScrollPosition() const;
    void SetScrollPosition(float position);
    float MaxScroll() const;
    // Scrolls the least that shows all of `target` (something in the content) in the viewport,
    // its top when it is taller; a gamepad's focus walking down a list keeps it in view.
    void ScrollIntoView(const RectTransform& target);

    void OnDrag(const PointerEventData& event) override;
    void OnScroll(const PointerEventData& event) override;

private:
    // Screen pixels per canvas unit of the content, upward.
    float PixelsPerUnit() const;

    Settings _settings;
};

}  // namespace engine
