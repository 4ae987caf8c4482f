/*
 * Keeps one endless linear turn playing, restarting it from `Update` whenever the stored tween is
 * no longer active.
 */
#include "game/ui/AnimationRotate.h"

#include "engine/motion/TweenSystem.h"

namespace farmshop {

void AnimationRotate::Update() {
    if (_tween.IsActive()) {
        return;
    }
    // Relative, so 360 degrees are added to the current angle.
    _tween = engine::TweenSystem::Of(*this)
                 .LocalRotate(GetTransform(), {0.0f, 0.0f, 360.0f}, _settings.turnSeconds,
                              engine::RotateMode::FastBeyond360)
                 .SetRelative()
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace farmshop
