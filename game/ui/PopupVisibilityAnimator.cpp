/*
 * Builds the show and hide sequences of an object that grows from startScale to full size, with an
 * optional screen fade started from a callback. The fade is not joined to either sequence, so
 * neither waits for it, and hiding leaves the scale alone.
 */
#include "game/ui/PopupVisibilityAnimator.h"

#include "engine/core/Transform.h"
#include "engine/motion/TweenSystem.h"
#include "engine/ui/LayoutGroup.h"

namespace farmshop {

engine::Tween PopupVisibilityAnimator::InternalShow() {
    // Set at once, outside the sequence, so the object already has its starting size before the
    // first step plays.
    GetTransform().SetLocalScale(glm::vec3(_settings.startScale));
    engine::Sequence sequence = CreateSequence();
    sequence
        .AppendCallback([this] {
            for (const auto& ref : _settings.layoutsToRebuild) {
                if (engine::RectTransform* layout = ref.Get()) {
                    engine::LayoutGroup::RebuildLayoutImmediate(*layout);
                }
            }
            if (VisibilityAnimator* fade = _settings.screenFade.Get()) {
                fade->DOShow();
            }
        })
        .Join(engine::TweenSystem::Of(*this).Scale(GetTransform(), 1.0f, _settings.scaleDuration));
    return sequence;
}

engine::Tween PopupVisibilityAnimator::InternalHide() {
    engine::Sequence sequence = CreateSequence();
    sequence.AppendCallback([this] {
        if (VisibilityAnimator* fade = _settings.screenFade.Get()) {
            fade->DOHide();
        }
    });
    return sequence;
}

}  // namespace farmshop
