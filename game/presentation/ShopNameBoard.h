#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/OverlayElement.h"

namespace farmshop {

// The board with a shop's name over its door: a label on a wooden panel, pinned to the door's
// point on the overlay canvas so it always faces the camera and reads at any window size, drawn
// with the rest of the UI. The door's point lies in the shop's built container, so the board shows
// once the shop is built (before, the shop's price tag names it). Its panel fits the name each
// frame it shows, as the font's pixel size follows the window, and keeps below the HUD's top bar:
// in a wide window the door stands at the top of the view, where the bar would cover the name.
class ShopNameBoard : public OverlayElement {
public:
    static constexpr float Height = 60.0f;  // canvas units of the panel
    static constexpr float FontSize = 38.0f;
    // Canvas units under the top of the safe area that the HUD's top bar takes.
    static constexpr float TopBarHeight = 130.0f;

    struct Settings {
        engine::Ref<engine::GameObject> visualContainer;
        engine::Ref<engine::RectTransform> panel;
        engine::Ref<engine::Label> nameText;
    };

    static engine::Prefab Template();

    void Configure(Settings settings) { _settings = std::move(settings); }
    void Init(engine::Transform& anchor, std::string name);
    const Settings& Widgets() const { return _settings; }
    engine::GameObject* VisualContainer() const override { return _settings.visualContainer.Get(); }

protected:
    engine::Transform* Anchor() const override { return _anchor.Get(); }
    void LateUpdate() override;

private:
    void KeepBelowTopBar(engine::RectTransform& panel, float pixelsPerUnit);

    Settings _settings;
    engine::Ref<engine::Transform> _anchor;
};

}  // namespace farmshop
