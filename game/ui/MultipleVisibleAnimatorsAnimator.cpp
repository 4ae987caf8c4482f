#include "game/ui/MultipleVisibleAnimatorsAnimator.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace farmshop {

engine::Tween MultipleVisibleAnimatorsAnimator::InternalShow() {
    engine::Sequence sequence = CreateSequence();
    sequence.AppendCallback([this] {
        GetGameObject().SetActive(true);
        for (const auto& ref : _settings.visibilityAnimators) {
            if (VisibilityAnimator* animator = ref.Get()) {
                animator->DOShow();
            }
        }
    });
    return sequence;
}

// The hides start now rather than from a callback, so their lengths are known while the wait for
// the longest is built.
engine::Tween MultipleVisibleAnimatorsAnimator::InternalHide() {
    float longest = 0.0f;
    for (const auto& ref : _settings.visibilityAnimators) {
        if (VisibilityAnimator* animator = ref.Get()) {
            longest = std::max(longest, animator->DOHide().Duration());
        }
    }
    engine::Sequence sequence = CreateSequence();
    sequence.AppendInterval(longest);
    return sequence;
}

}  // namespace farmshop
