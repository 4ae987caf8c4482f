#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/OverlayElement.h"

namespace farmshop {

// The price tag of a payment point, pinned over its pad: the site's name, the cash still to pay
// and a fill that rises as it is paid. The tag only carries the widgets; the payment spot writes
// them (its name, remaining price and paid share), and the tag hides with the spot once it is
// paid or while it is locked.
class SpotPriceTag : public OverlayElement {
public:
    static constexpr float Size = 170.0f;  // canvas units of the square tile

    struct Settings {
        engine::Ref<engine::GameObject> visualContainer;
        engine::Ref<engine::Label> nameText;
        engine::Ref<engine::Label> requiredAmountText;
        engine::Ref<engine::RectTransform> fill;  // its height is its width times the paid share
        engine::Ref<engine::GameObject> cashIcon;
    };

    static engine::Prefab Template();

    void Configure(Settings settings);
    void Init(engine::Transform& anchor) { _anchor = anchor; }
    const Settings& Widgets() const { return _widgets; }

protected:
    engine::Transform* Anchor() const override { return _anchor.Get(); }

private:
    Settings _widgets;
    engine::Ref<engine::Transform> _anchor;
};

}  // namespace farmshop
