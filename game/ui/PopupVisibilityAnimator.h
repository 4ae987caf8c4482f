#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/VisibilityAnimator.h"

namespace farmshop {

// A framework panel's show: its layouts are rebuilt so it opens fully laid out, the screen fade
// behind it shows, and the panel grows from its start scale to full size meanwhile. Hiding hides
// the screen fade and switches the panel off at once.
//
// Traps: the screen fade plays its own tween, not nested in the panel's, so a later hide of the
// fade alone can stop it; the panel counts as shown when its scale-up ends.
class PopupVisibilityAnimator : public VisibilityAnimator {
public:
    struct Settings {
        float startScale = 0.7f;
        float scaleDuration = 0.1f;
        std::vector<engine::Ref<engine::RectTransform>> layoutsToRebuild;  // in this order
        engine::Ref<VisibilityAnimator> screenFade;                        // may be empty
    };

    void Configure(Settings settings) { _settings = std::move(settings); }

protected:
    void Initialize() override {}
    engine::Tween InternalShow() override;
    engine::Tween InternalHide() override;

private:
    Settings _settings;
};

}  // namespace farmshop
