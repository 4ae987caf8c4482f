#pragma once
// Opens the performance overlay on demand: the first ToggleOverlay makes it (as a child of this
// object, so both live across scene loads), later ones hide and show it. F3 toggles it too, the
// desktop's way to what a phone does with the circle gesture.
//
//   auto& overlays = world.CreateGameObject("PerformanceOverlayInitializer")
//                        .AddComponent<PerformanceOverlayInitializer>();
//   detector.CircleGestureDetected.Subscribe([&] { overlays.ToggleOverlay(); });
//
// Traps: put it on a root object; only those can be kept across scene loads.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace farmshop {

class PerformanceOverlay;

class PerformanceOverlayInitializer : public engine::Component {
public:
    void ToggleOverlay();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<PerformanceOverlay> _overlay;
};

}  // namespace farmshop
