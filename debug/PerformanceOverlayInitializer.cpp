/*
 * Toggles the performance overlay through its object's active state, and creates it when the
 * handle finds none, which covers both the first request and an overlay that has since been
 * destroyed.
 */
#include "debug/PerformanceOverlayInitializer.h"

#include "debug/PerformanceOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace farmshop {

void PerformanceOverlayInitializer::Awake() {
    GetWorld().DontDestroyOnLoad(GetGameObject());
}

void PerformanceOverlayInitializer::Update() {
    if (GetWorld().Module<engine::Input>().GetKeyDown(engine::Key::F3)) {
        ToggleOverlay();
    }
}

void PerformanceOverlayInitializer::ToggleOverlay() {
    if (PerformanceOverlay* overlay = _overlay.Get()) {
        engine::GameObject& object = overlay->GetGameObject();
        // Switching the object runs the overlay's OnEnable or OnDisable, so each showing starts
        // with an empty history.
        object.SetActive(!object.ActiveSelf());
        return;
    }
    _overlay = GetWorld()
                   .CreateGameObject("PerformanceOverlay", &GetGameObject().GetTransform())
                   .AddComponent<PerformanceOverlay>();
}

}  // namespace farmshop
