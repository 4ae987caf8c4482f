#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Camera;
class Label;
class UiRenderer;
}  // namespace engine

namespace farmshop {

class CameraController;

// Base of the small widgets on the overlay canvas that stick to a point of the 3D world: late in
// every frame, after the camera has moved, the element's anchors are set to the anchor's
// viewport point through the game camera, so the element sits on that point of the canvas. The
// visuals show only while the point is within view: in front of the camera and no further than
// a fifth of the screen outside it on either axis, and while the anchor's object is active (a
// hidden spot takes its tag with it); the element keeps following while hidden. Only a UI
// device shows the canvas: without one (headless) nobody looks, so nothing follows the camera
// and every element keeps its last place and visibility.
//
// Elements are made from templates by OverlayElements. Traps: the element's object must carry a
// RectTransform (RectTransform::CreateObject) and sit under a rectangle that covers the screen;
// its anchored position stays free for animations. The camera controller and the UI renderer are
// looked up when the element starts, so an element does not move before its first frame, nor in
// a world whose UI renderer was made after it started.
class OverlayElement : public engine::Component {
public:
    static constexpr float ViewMargin = 0.2f;

    bool WithinView() const { return _withinView; }
    // The object shown and hidden with the view; null: nothing to hide. Each element answers from
    // its own settings, so the base keeps no copy that could drift from them.
    virtual engine::GameObject* VisualContainer() const = 0;

protected:
    // The world point to follow; null: the element stays where it is.
    virtual engine::Transform* Anchor() const = 0;

    engine::RectTransform* GetRectTransform() const { return _rectTransform.Get(); }
    // Whether a UI device draws the canvas this frame.
    bool Shown() const;
    // The game camera, or null before the element's start or in a session without one.
    const engine::Camera* GameCamera() const;
    // The UI module that draws the canvas, or null before the element's start.
    engine::UiRenderer* Ui() const { return _ui; }
    // Screen pixels per canvas unit of the canvas the element stands on; 0 while it has no size.
    float PixelsPerUnit() const;
    // Canvas units of `label`'s text on one line, at `pixelsPerUnit`.
    float TextWidth(const engine::Label* label, float pixelsPerUnit) const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<CameraController> _cameraController;
    engine::UiRenderer* _ui = nullptr;  // a world module: it outlives every element
    bool _withinView = false;
};

}  // namespace farmshop
