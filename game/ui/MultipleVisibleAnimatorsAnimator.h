#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "game/ui/VisibilityAnimator.h"

namespace farmshop {

// Shows and hides a group of animators together: showing switches its object on and starts every
// listed show at once (it counts as shown right away); hiding starts every listed hide at once and
// switches the object off when the longest of them has ended.
class MultipleVisibleAnimatorsAnimator : public VisibilityAnimator {
public:
    struct Settings {
        std::vector<engine::Ref<VisibilityAnimator>> visibilityAnimators;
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
