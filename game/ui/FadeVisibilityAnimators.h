#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/ui/VisibilityAnimator.h"

namespace farmshop {

// Shows and hides by fading the alpha of the object's canvas group between 0 and 1: the whole
// subtree fades together. The object needs a CanvasGroup; without one it is only switched on and
// off, with an error in the log.
class CanvasGroupVisibilityAnimator : public VisibilityAnimator {
public:
    struct Settings {
        float showDuration = 0.3f;
        float hideDuration = 0.3f;
    };

    void Configure(Settings settings) { _settings = settings; }

protected:
    void Initialize() override;
    engine::Tween InternalShow() override;
    engine::Tween InternalHide() override;

private:
    Settings _settings;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

// Shows and hides by fading the alpha of the object's graphic (an image or a label) between 0
// and the alpha it had when the animator first ran. Without a graphic on the object it is only
// switched on and off, with an error in the log.
class FadeVisibilityAnimator : public VisibilityAnimator {
public:
    struct Settings {
        float showDuration = 0.3f;
        float hideDuration = 0.3f;
    };

    void Configure(Settings settings) { _settings = settings; }

protected:
    void Initialize() override;
    engine::Tween InternalShow() override;
    engine::Tween InternalHide() override;

private:
    Settings _settings;
    engine::Ref<engine::Graphic> _graphic;
    float _startAlpha = 1.0f;
};

}  // namespace farmshop
