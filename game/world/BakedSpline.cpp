/*
 * Turns distances along a curve into places on it. The constructor samples the spline at even
 * parameter steps and keeps the chord length between neighbouring samples; GetT searches those
 * lengths for a parameter, and Place evaluates the real spline there. Both walks keep their
 * progress in the routine and leave the baked data unchanged, so several walkers can share one
 * path.
 */
#include "game/world/BakedSpline.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

namespace farmshop {
namespace {

// Looking along the very ends of a path can read a degenerate handle; stay just inside them.
constexpr float kTangentMinT = 0.001f;
constexpr float kTangentMaxT = 0.999f;

float FrameTime(const engine::Transform& transform) {
    return transform.GetWorld().GetTime().DeltaTime();
}

}  // namespace

BakedSpline::BakedSpline(engine::Spline spline, int segmentCount) : _spline(std::move(spline)) {
    if (segmentCount < 1) {
        engine::Log::Error("A customer path needs at least 1 segment, not {}; baking 1",
                           segmentCount);
        segmentCount = 1;
    }
    _segmentCount = segmentCount;
    _segmentDistances.reserve(static_cast<std::size_t>(segmentCount));
    const float n = static_cast<float>(segmentCount);
    glm::vec3 previous = _spline.EvaluatePosition(0.0f);
    for (int i = 1; i <= segmentCount; ++i) {
        const glm::vec3 point = _spline.EvaluatePosition(static_cast<float>(i) / n);
        _segmentDistances.push_back(glm::length(point - previous));
        // The total is a sum of chords, so on a bend it comes out shorter than the curve itself.
        _totalLength += _segmentDistances.back();
        previous = point;
    }
}

float BakedSpline::GetT(float distance) const {
    if (distance < 0.0f) {
        return 0.0f;
    }
    for (int i = 0; i < _segmentCount; ++i) {
        const float length = _segmentDistances[static_cast<std::size_t>(i)];
        // The comparison is strict, so a segment of length 0 is stepped over and never divides.
        // With lengths 2, 3 and 5, distance 4 leaves 2 after the first segment and gives (1 + 2/3)
        // / 3, about 0.56.
        if (length > distance) {
            return (static_cast<float>(i) + distance / length) / static_cast<float>(_segmentCount);
        }
        distance -= length;
    }
    return 1.0f;
}

void BakedSpline::Place(engine::Transform& transform, float distance, bool backward) const {
    const float t = GetT(distance);
    // The clamp affects the facing only; the position below uses t itself, so the walker still
    // reaches both ends.
    glm::vec3 direction = _spline.EvaluateTangent(std::clamp(t, kTangentMinT, kTangentMaxT));
    if (backward) {
        direction = -direction;
    }
    transform.SetPosition(_spline.EvaluatePosition(t));
    transform.SetRotation(engine::LookRotation(direction, glm::vec3(0.0f, 1.0f, 0.0f)));
}

engine::Routine BakedSpline::FollowSplineRoutine(engine::Transform& transform,
                                                 std::function<float()> moveSpeedFunc,
                                                 float startDistance, float targetDistance) const {
    float current = startDistance;
    while (current < targetDistance) {
        // The step is cut at the target: from 9.9 with a step of 0.3 and a target of 10 it lands
        // on 10. The routine finishes when it resumes on the next frame.
        current = std::min(current + FrameTime(transform) * moveSpeedFunc(), targetDistance);
        Place(transform, current, false);
        co_await engine::NextFrame();
    }
}

engine::Routine BakedSpline::FollowSplineBackwardsRoutine(engine::Transform& transform,
                                                          std::function<float()> moveSpeedFunc,
                                                          float startDistance, float targetDistance,
                                                          bool flipRotation) const {
    float current = startDistance;
    while (current > targetDistance) {
        // With a target of -2 and a speed of 1, the last two seconds run below 0, where GetT keeps
        // returning 0.
        current = std::max(targetDistance, current - FrameTime(transform) * moveSpeedFunc());
        Place(transform, current, !flipRotation);
        co_await engine::NextFrame();
    }
}

}  // namespace farmshop
