#pragma once
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/motion/Spline.h"

namespace farmshop {

// A customer path measured once into straight segments, so that walking it by distance costs one
// segment scan per frame instead of a length query on the spline. The walks are routines that a
// component starts on its own transform; each moves the transform one step per frame at the speed
// its function returns, starting in the frame it is started.
//
//   BakedSpline path(shop.CustomerEnterSpline(), 20);
//   co_await path.FollowSplineBackwardsRoutine(GetTransform(), speed, path.TotalLength(), 0,
//   false);
//
// Traps: the baked path must outlive every walk on it (the routines read it by reference). A walk
// ends only when its distance reaches the target, so a speed of 0 keeps it running.
class BakedSpline {
public:
    // The spline is in world space; it is copied.
    BakedSpline(engine::Spline spline, int segmentCount);

    const engine::Spline& Spline() const { return _spline; }
    float TotalLength() const { return _totalLength; }
    int SegmentCount() const { return _segmentCount; }

    // The spline parameter at a distance along the path: 0 before the start, 1 past the end.
    float GetT(float distance) const;

    // Forward from startDistance up to targetDistance, facing along the path.
    engine::Routine FollowSplineRoutine(engine::Transform& transform,
                                        std::function<float()> moveSpeedFunc, float startDistance,
                                        float targetDistance) const;
    // Backward from startDistance down to targetDistance (which may be below 0: the walker then
    // stands at the start until the distance has run down), facing against the path unless
    // flipRotation.
    engine::Routine FollowSplineBackwardsRoutine(engine::Transform& transform,
                                                 std::function<float()> moveSpeedFunc,
                                                 float startDistance, float targetDistance,
                                                 bool flipRotation) const;

private:
    // Puts the transform at the distance and turns it along (or against) the path there.
    void Place(engine::Transform& transform, float distance, bool backward) const;

    engine::Spline _spline;
    int _segmentCount = 0;
    std::vector<float> _segmentDistances;
    float _totalLength = 0.0f;
};

}  // namespace farmshop
