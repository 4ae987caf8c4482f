/*
 * Carries an upright capsule through a fixed snapshot of the solids around it. Move takes its own
 * shape and the nearby solids once, then alternates short steps with PushOut, which reads that
 * list from _nearbySolids. Only an offset changes along the way; the transform is written once, at
 * the end.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr float kMinSubStep = 0.01f;
constexpr int kPushPasses = 4;
// Resting against a wall leaves float noise in the gap; ignore it instead of pushing again.
constexpr float kRestTolerance = 1e-4f;

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void CharacterController::SetRadius(float radius) {
    if (IsValidSize(radius, "radius")) {
        _radius = radius;
    }
}

void CharacterController::SetHeight(float height) {
    if (IsValidSize(height, "height")) {
        _height = height;
    }
}

void CharacterController::SetSkinWidth(float skinWidth) {
    if (IsValidSize(skinWidth, "skin width")) {
        _skinWidth = skinWidth;
    }
}

WorldShape CharacterController::ComputeWorldShape() const {
    const Transform& transform = GetTransform();
    // The absolute value keeps a mirrored (negative) scale from giving a negative radius or
    // height.
    const glm::vec3 scale = glm::abs(transform.LossyScale());
    return CapsuleAround(transform.TransformPoint(Center()), glm::vec3(0, 1, 0),
                         _radius * std::max(scale.x, scale.z), _height * scale.y);
}

void CharacterController::Move(glm::vec3 motion) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("CharacterController on '{}' can't move while inactive or disabled",
                     GetGameObject().Name());
        return;
    }
    // A single NaN or infinity would spread through the offset into the stored position, so
    // nothing is moved.
    if (!IsFinite(motion)) {
        Log::Error("CharacterController on '{}' was asked to move by a non-number; ignored",
                   GetGameObject().Name());
        return;
    }
    const WorldShape start = ComputeWorldShape();
    const float clearance = start.radius + _skinWidth;
    // Covers the start box, the end box and a margin for the skin and sideways pushes: radius 0.5
    // and skin 0.08 give 0.58 + 0.5 = 1.08.
    const Aabb reach = start.bounds.Merged({start.bounds.min + motion, start.bounds.max + motion})
                           .Expanded(clearance + start.radius);
    GetWorld().Module<PhysicsWorld>().CollectSolids(reach, GetGameObject().Layer(), GetTransform(),
                                                    _nearbySolids);

    // The minimum keeps a zero radius from dividing by zero. Radius 0.5 and a motion of 0.6 give
    // sub-steps of 0.25, so ceil(2.4) = 3 steps of 0.2. Zero motion still runs one step, which
    // pushes the capsule out of overlaps.
    const float subStep = std::max(start.radius * 0.5f, kMinSubStep);
    const int steps =
        std::clamp(static_cast<int>(std::ceil(glm::length(motion) / subStep)), 1, kMaxSubSteps);
    const glm::vec3 stepMotion = motion / static_cast<float>(steps);
    glm::vec3 offset(0.0f);
    for (int i = 0; i < steps; ++i) {
        offset = PushOut(start, offset + stepMotion, clearance);
    }
    Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + offset);
}

glm::vec3 CharacterController::PushOut(const WorldShape& start, glm::vec3 offset,
                                       float clearance) const {
    // Leaving one solid can press the capsule into another, as in a corner, so passes repeat until
    // none pushes or the limit is reached.
    for (int pass = 0; pass < kPushPasses; ++pass) {
        bool pushed = false;
        for (const WorldShape& solid : _nearbySolids) {
            const SegmentContact contact =
                ClosestApproach(solid, start.a + offset, start.b + offset);
            // The query takes the bare core segment, so clearance includes the radius: at
            // clearance 0.58, a gap of 0.5 pushes by 0.08.
            if (contact.gap < clearance - kRestTolerance) {
                offset += contact.normal * (clearance - contact.gap);
                pushed = true;
            }
        }
        if (!pushed) {
            break;
        }
    }
    return offset;
}

}  // namespace engine
