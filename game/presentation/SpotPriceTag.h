#pragma once
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/OverlayElement.h"

namespace farmshop {

// The price tag of a payment point, pinned over its pad: the site's name, the price still to pay
// with the icon of its currency, the XP it rewards, and a fill that rises as it is paid. The tag
// only carries the widgets; the payment spot writes them (shows the icons its price asks for,
// moves the price and name down into the XP line's room when it rewards none), and the tag hides
// with the spot once it is paid or while it is locked.
class SpotPriceTag : public OverlayElement {
public:
    static constexpr float Size = 170.0f;  // canvas units of the square tile

    struct Settings {
        engine::Ref<engine::GameObject> visualContainer;
        engine::Ref<engine::Label> nameText;
        engine::Ref<engine::Label> requiredAmountText;
        engine::Ref<engine::RectTransform> fill;  // its height is its width times the paid share
        engine::Ref<engine::GameObject> cashIcon;
        engine::Ref<engine::GameObject> coinIcon;
        engine::Ref<engine::GameObject> premiumIcon;
        engine::Ref<engine::GameObject> videoIcon;
        engine::Ref<engine::Label> rewardedXPText;
        engine::Ref<engine::GameObject> xpLine;  // the XP icon and text
        // Canvas units the price line and the name move down when there is no XP line.
        float priceShift = 0.0f;
        float nameShift = 0.0f;
    };

    static engine::Prefab Template();

    void Configure(Settings settings) { _settings = std::move(settings); }
    void Init(engine::Transform& anchor) { _anchor = anchor; }
    const Settings& Widgets() const { return _settings; }
    engine::GameObject* VisualContainer() const override { return _settings.visualContainer.Get(); }

protected:
    engine::Transform* Anchor() const override { return _anchor.Get(); }

private:
    Settings _settings;
    engine::Ref<engine::Transform> _anchor;
};

}  // namespace farmshop
