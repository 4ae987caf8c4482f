#pragma once
#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/motion/Tween.h"

namespace farmshop {

// The jump that carries items and bills from one holder to another: a hop onto a slot local to
// the new holder, with a punch of the scale on the way. The landing point is recomputed every
// frame from the holder, so a jump onto a walking character lands on its back.
//
//   TweenHelper::DOLocalJump(item.GetTransform(), shelfParent, slot, true);
//
// Each call first stops every tween on the transform, so a second jump takes over from the first.
struct TweenHelper {
    static constexpr glm::vec3 PunchScale{0.5f, 0.5f, 0.5f};
    static constexpr float JumpPower = 2.0f;
    static constexpr float DefaultTweenDuration = 0.3f;

    // Hops to `target`, local to the transform's parent; a swerve as in DOAdjustedJump bows the
    // hop sideways when there is a parent.
    static engine::Tween DOLocalJump(engine::Transform& transform, glm::vec3 target, bool scale,
                                     float swerve = 0.0f);
    // Moves under `newParent` (keeping the world position), then hops to `target` local to it.
    static engine::Tween DOLocalJump(engine::Transform& transform, engine::Transform& newParent,
                                     glm::vec3 target, bool scale);
    // Hops from where `target` stands now to `localEndValue` of `endValueTransform`, turning
    // back to no local rotation on the way; runs late in the frame, after holders have moved.
    // A swerve bows the path sideways, that many metres to the left of the way at its middle
    // (negative: to the right), so tokens thrown together fan out instead of flying in a file.
    static engine::Tween DOAdjustedJump(engine::Transform& target,
                                        engine::Transform& endValueTransform,
                                        glm::vec3 localEndValue, float jumpPower, float duration,
                                        float swerve = 0.0f);
};

}  // namespace farmshop
