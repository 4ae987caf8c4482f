#pragma once
// Keeps its object's rectangle over the screen's safe area, clear of a phone's notch, rounded
// corners and home indicator: its anchors become the safe area in fractions of the screen when it
// is created and again whenever the screen's size or safe area changes.
//
//   auto& hud = engine::RectTransform::CreateObject(world, "HUD", &screenRoot);
//   hud.SetSizeDelta({0.0f, 0.0f});
//   hud.GetGameObject().AddComponent<SafeAreaContainer>();    // on a stretched child of the canvas
//
// Traps: the anchors are fractions of the parent's rectangle, so the parent must cover the whole
// screen (the root canvas, or a panel stretched over it); give the rectangle a size delta and an
// anchored position of 0 so it fills the area its anchors make.
#include "engine/core/Component.h"
#include "engine/core/Screen.h"

namespace farmshop {

class SafeAreaContainer : public engine::Component {
protected:
    void Awake() override { Fit(); }
    void Update() override;

private:
    void Fit();

    engine::Screen _fitted;  // as it was when the anchors were last set
};

}  // namespace farmshop
