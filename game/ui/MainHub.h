#pragma once
// The HUD's entrance: its visibility animator fades the whole HUD in when the game opens.
//
//   MainHub& hub = MainHub::Create(hudRoot);
//   hub.VisibilityAnimator()->DOShow();
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class RectTransform;
}

namespace farmshop {

class VisibilityAnimator;

class MainHub : public engine::Component {
public:
    struct Settings {
        engine::Ref<farmshop::VisibilityAnimator> visibilityAnimator;
    };

    static MainHub& Create(engine::RectTransform& hud);

    farmshop::VisibilityAnimator* VisibilityAnimator() const {
        return _settings.visibilityAnimator.Get();
    }

private:
    Settings _settings;
};

}  // namespace farmshop
