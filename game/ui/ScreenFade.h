#pragma once
// The dark veil over the whole screen that framework panels fade in behind themselves.
//
//   ScreenFade& fade = ScreenFade::Create(screenRoot);
//   panelAnimator.Configure({..., .screenFade = fade.VisibilityAnimator()});
//
// Hidden until a panel shows it; while shown it catches the touches meant for what lies behind.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class RectTransform;
}

namespace farmshop {

class VisibilityAnimator;

class ScreenFade : public engine::Component {
public:
    struct Settings {
        engine::Ref<farmshop::VisibilityAnimator> visibilityAnimator;
    };

    // Over the whole of `screen`, drawn above what was built before it.
    static ScreenFade& Create(engine::RectTransform& screen);

    farmshop::VisibilityAnimator* VisibilityAnimator() const {
        return _settings.visibilityAnimator.Get();
    }

private:
    Settings _settings;
};

}  // namespace farmshop
