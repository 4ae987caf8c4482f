/*
 * Pins a screen widget to a world point. Awake finds the rectangle and Start the renderer and
 * camera controller; LateUpdate then projects Anchor() through the game camera, writes the result
 * to the anchors and switches the visuals. Subclasses supply the point and the visuals; the width
 * helpers give them canvas measures.
 */
#include "game/presentation/OverlayElement.h"

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRenderer.h"
#include "game/presentation/CameraController.h"
#include "game/session/Session.h"

namespace farmshop {
namespace {

// Viewport coordinates run from 0 to 1 across the screen, so a margin of 0.2 accepts -0.2 to 1.2,
// ends included.
bool WithinMargin(float viewport) {
    return viewport >= -OverlayElement::ViewMargin && viewport <= 1.0f + OverlayElement::ViewMargin;
}

}  // namespace

void OverlayElement::Awake() {
    _rectTransform = GetComponent<engine::RectTransform>();
    if (!_rectTransform) {
        engine::Log::Error(
            "Overlay element '{}' has no RectTransform; build its template with "
            "RectTransform::CreateObject or add one",
            GetGameObject().Name());
    }
}

void OverlayElement::Start() {
    _ui = GetWorld().FindModule<engine::UiRenderer>();
    if (const Session* session = Session::Of(*this)) {
        _cameraController = session->GetCameraController();
    }
}

bool OverlayElement::Shown() const {
    return _ui != nullptr && _ui->Device() != nullptr;
}

const engine::Camera* OverlayElement::GameCamera() const {
    // Asked of the controller on each call, so a camera it switches to is picked up.
    const CameraController* controller = _cameraController.Get();
    return controller != nullptr ? controller->GetCamera() : nullptr;
}

float OverlayElement::PixelsPerUnit() const {
    const engine::RectTransform* rect = _rectTransform.Get();
    const engine::RectTransform* canvas = rect != nullptr ? rect->ParentRect() : nullptr;
    const float width = canvas != nullptr ? canvas->LocalRect().width : 0.0f;
    // A canvas 960 units wide that covers 1920 pixels gives 2.
    return width > 0.0f ? canvas->ScreenRect().width / width : 0.0f;
}

float OverlayElement::TextWidth(const engine::Label* label, float pixelsPerUnit) const {
    if (label == nullptr || _ui == nullptr || pixelsPerUnit <= 0.0f) {
        return 0.0f;
    }
    // Measured at the drawn pixel size, then converted back: font size 32 at 2 pixels per unit is
    // measured at 64, and 300 pixels return 150 units.
    return _ui->TextWidth(label->Text(), label->FontSize() * pixelsPerUnit) / pixelsPerUnit;
}

void OverlayElement::LateUpdate() {
    if (!Shown()) {
        return;
    }
    const engine::Transform* anchor = Anchor();
    const engine::Camera* camera = GameCamera();
    engine::RectTransform* rect = _rectTransform.Get();
    if (anchor == nullptr || camera == nullptr || rect == nullptr) {
        return;
    }
    const glm::vec3 viewport = camera->WorldToViewportPoint(anchor->Position());
    // Equal minimum and maximum anchors pin the rectangle to one point instead of stretching it
    // with the canvas.
    rect->SetAnchors({viewport.x, viewport.y}, {viewport.x, viewport.y});
    // Behind the camera the projection mirrors the point back onto the screen: never show it there.
    _withinView = viewport.z > 0.0f && WithinMargin(viewport.x) && WithinMargin(viewport.y);
    if (engine::GameObject* visuals = VisualContainer()) {
        visuals->SetActive(_withinView && anchor->GetGameObject().ActiveInHierarchy());
    }
}

}  // namespace farmshop
