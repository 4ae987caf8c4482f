#pragma once
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/OverlayElement.h"

namespace farmshop {

// The price tag of a payment point, standing beside its pad: the site's name, the price still to
// pay with the icon of its currency, the XP it rewards, and a fill that rises as it is paid. The
// tag only carries the widgets; the payment spot writes them (shows the icons its price asks for,
// moves the price and name down into the XP line's room when it rewards none), and the tag hides
// with the spot once it is paid or while it is locked.
//
// While shown, the tag sizes its panel to its text every frame and stands to the right of the pad
// (to the left where the right has no room), a little above the ground, with a pointer towards
// the pad; it keeps to the screen's safe area. The built shelf rises behind the pad, above it on
// screen, so a tag at the pad's side leaves the pad, the farmer on it and the shelf in view.
class SpotPriceTag : public OverlayElement {
public:
    static constexpr float Size = 170.0f;  // canvas units of the panel's height and least width
    static constexpr float PointerSize = 36.0f;

    struct Settings {
        engine::Ref<engine::GameObject> visualContainer;
        engine::Ref<engine::RectTransform> panel;
        engine::Ref<engine::RectTransform> pointer;  // drawn pointing left, at the panel's side
        engine::Ref<engine::Label> nameText;
        engine::Ref<engine::Label> requiredAmountText;
        engine::Ref<engine::RectTransform> fill;  // its top anchor is the paid share
        engine::Ref<engine::GameObject> cashIcon;
        engine::Ref<engine::GameObject> coinIcon;
        engine::Ref<engine::GameObject> premiumIcon;
        engine::Ref<engine::GameObject> videoIcon;
        engine::Ref<engine::Label> rewardedXPText;
        engine::Ref<engine::GameObject> xpLine;  // the XP icon and text
        engine::Ref<engine::RectTransform> xpIcon;
        // Canvas units the price line and the name move down when there is no XP line.
        float priceShift = 0.0f;
        float nameShift = 0.0f;
    };

    // Where the panel stands, in canvas units of the screen: its centre, and the side of the pad
    // it is on (1 right, -1 left).
    struct Placement {
        glm::vec2 centre{0.0f};
        float side = 1.0f;
    };

    static engine::Prefab Template();
    // The panel of `size` beside a pad of `padRadius` seen at `pad`, inside `safeArea`.
    static Placement Place(glm::vec2 pad, float padRadius, glm::vec2 size,
                           const engine::Rect& safeArea);

    void Configure(Settings settings) { _settings = std::move(settings); }
    void Init(engine::Transform& anchor) { _anchor = anchor; }
    const Settings& Widgets() const { return _settings; }
    engine::GameObject* VisualContainer() const override { return _settings.visualContainer.Get(); }

protected:
    engine::Transform* Anchor() const override { return _anchor.Get(); }
    void LateUpdate() override;

private:
    // Lays the lines out across a panel as wide as the widest; answers the panel's size.
    glm::vec2 FitToText(float pixelsPerUnit) const;
    // The pad's radius on the canvas, from its ring's projection through the game camera.
    float PadRadiusOnCanvas(glm::vec2 canvasSize) const;
    void StandBesidePad(glm::vec2 panelSize, float pixelsPerUnit);

    Settings _settings;
    engine::Ref<engine::Transform> _anchor;
};

}  // namespace farmshop
