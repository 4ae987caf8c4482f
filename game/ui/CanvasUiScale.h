#pragma once
// Gives its object's canvas the accessibility options' UI scale, now and on every change, so
// the HUD and the popups grow or shrink at once while the 3D view keeps its size. The HUD stays
// inside the safe area by its SafeAreaContainer, and a popup shrinks its panel when the scale
// leaves it too little room (Popup::PanelScale).
#include "engine/core/Component.h"

namespace farmshop {

class CanvasUiScale : public engine::Component {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Apply();
};

}  // namespace farmshop
