/*
 * Copies the accessibility UI scale to the canvas on the same object, once at Awake and again on
 * each change event; an object without a canvas is left alone.
 */
#include "game/ui/CanvasUiScale.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/session/AccessibilityOptions.h"

namespace farmshop {

void CanvasUiScale::Awake() {
    AccessibilityOptions::Of(*this).ChangedEvent.Subscribe(this, &CanvasUiScale::Apply);
    Apply();
}

void CanvasUiScale::OnDestroy() {
    // Looked up with a null check, so teardown also works in a world that no longer has the
    // options.
    if (auto* options = GetWorld().FindModule<AccessibilityOptions>()) {
        options->ChangedEvent.Unsubscribe(this, &CanvasUiScale::Apply);
    }
}

void CanvasUiScale::Apply() {
    if (auto* canvas = GetComponent<engine::Canvas>()) {
        canvas->SetUiScale(AccessibilityOptions::Of(*this).UiScale());
    }
}

}  // namespace farmshop
