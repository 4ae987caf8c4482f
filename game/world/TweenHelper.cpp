/*
 * Builds the hop of an item as tweens on its transform. The overload with a new parent reparents
 * and passes on to the other, which clears running tweens and then picks DOAdjustedJump when there
 * is a parent or a plain local jump when there is none. DOAdjustedJump works in world space and
 * follows the holder on each step.
 */
#include "game/world/TweenHelper.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Handle.h"
#include "engine/motion/Ease.h"
#include "engine/motion/TweenSystem.h"

namespace farmshop {
namespace {

// Up over the first half of the jump, down over the second.
float JumpHeight(float t) {
    // Both halves meet at height 1. At t = 0.25 the rise gives OutQuad(0.5) = 0.75, and at t =
    // 0.75 the fall gives 1 - InQuad(0.5) = 0.75.
    if (t < 0.5f) {
        return engine::Evaluate(engine::Ease::OutQuad, 2.0f * t);
    }
    return 1.0f - engine::Evaluate(engine::Ease::InQuad, 2.0f * t - 1.0f);
}

// The level direction to the left of `way`; none for a straight drop.
glm::vec3 Sideways(glm::vec3 way) {
    const glm::vec3 left(-way.z, 0.0f, way.x);
    const float length = glm::length(left);
    // The threshold avoids dividing by a length near zero when the way is almost vertical.
    return length > 1e-4f ? left / length : glm::vec3(0.0f);
}

}  // namespace

engine::Tween TweenHelper::DOLocalJump(engine::Transform& transform, glm::vec3 target, bool scale,
                                       float swerve) {
    engine::TweenSystem& tweens = engine::TweenSystem::Of(transform);
    tweens.Kill(transform);
    // A tween killed halfway through a punch can leave the scale distorted, so it is reset after
    // the kill and before a new punch starts.
    transform.SetLocalScale(glm::vec3(1.0f));
    if (scale) {
        tweens.PunchScale(transform, PunchScale, DefaultTweenDuration, 1, 1.0f);
    }
    if (engine::Transform* parent = transform.Parent()) {
        return DOAdjustedJump(transform, *parent, target, JumpPower, DefaultTweenDuration, swerve);
    }
    // Without a parent there is no holder to follow, so the turn needs its own tween and the
    // swerve is not used.
    tweens.LocalRotate(transform, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), DefaultTweenDuration);
    return tweens.LocalJump(transform, target, JumpPower, 1, DefaultTweenDuration);
}

engine::Tween TweenHelper::DOLocalJump(engine::Transform& transform, engine::Transform& newParent,
                                       glm::vec3 target, bool scale) {
    // Must come first: the call below reads the parent to find the holder and takes the target as
    // local to it.
    transform.SetParent(&newParent, true);
    return DOLocalJump(transform, target, scale);
}

engine::Tween TweenHelper::DOAdjustedJump(engine::Transform& target,
                                          engine::Transform& endValueTransform,
                                          glm::vec3 localEndValue, float jumpPower, float duration,
                                          float swerve) {
    const glm::vec3 start = target.Position();
    const glm::quat startRotation = target.LocalRotation();
    engine::Ref<engine::Transform> moved = target;
    engine::Ref<engine::Transform> holder = endValueTransform;
    // Kept from the last step, should the holder go first.
    auto end = std::make_shared<glm::vec3>(endValueTransform.TransformPoint(localEndValue));
    // The captures are copies, so the step outlives this call. The landing point sits behind a
    // shared pointer because the step has to overwrite it.
    auto step = [=](float t) {
        engine::Transform* transform = moved.Get();
        if (transform == nullptr) {
            return;
        }
        if (const engine::Transform* current = holder.Get()) {
            *end = current->TransformPoint(localEndValue);
        }
        const glm::vec3 way = *end - start;
        const float along = std::clamp(t, 0.0f, 1.0f);
        glm::vec3 position = start + along * way;
        position.y += JumpHeight(t) * jumpPower;
        // The sine is 0 at both ends, so the swerve shifts neither start nor landing: a swerve of
        // 2 is 1.41 off at a quarter of the way and 2 at the middle.
        position += Sideways(way) * (swerve * std::sin(glm::pi<float>() * along));
        transform->SetPosition(position);
        transform->SetLocalRotation(
            glm::slerp(startRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), t));
    };
    // The tween runs linearly from 0 to 1 because JumpHeight does its own easing; another ease
    // here would distort the arc.
    return engine::TweenSystem::Of(target)
        .ToFloat([] { return 0.0f; }, step, 1.0f, duration)
        .SetEase(engine::Ease::Linear)
        .SetUpdatePhase(engine::TweenPhase::LateUpdate)
        .SetTarget(target);
}

}  // namespace farmshop
