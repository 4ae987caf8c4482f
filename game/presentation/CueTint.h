#pragma once
// Colours its object's graphic (an image or a label) with a meaning cue of the accessibility
// options' palette, and again whenever the options change, so switching to the colour-blind-safe
// palette shows at once on everything already built.
//
//   CueTint::Add(ringImage, Cue::Progress);
//   CueTint::Add(fillImage, Cue::Progress, 0.9f);   // the cue's colour at this alpha
//
// Trap: the tint owns the graphic's colour; a later SetColor on it lasts until the next change.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "game/session/CuePalette.h"

namespace farmshop {

class CueTint : public engine::Component {
public:
    struct Settings {
        Cue cue = Cue::Progress;
        float alpha = 1.0f;
    };

    static CueTint& Add(engine::Graphic& graphic, Cue cue, float alpha = 1.0f);
    void Configure(Settings settings);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Apply();

    Settings _settings;
};

}  // namespace farmshop
