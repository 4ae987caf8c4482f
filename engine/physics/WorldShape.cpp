/*
 * Measures the gap between a segment and a box or capsule, and casts rays against both. The public
 * functions at the end choose by shape kind; box work happens in the box's local frame, where it
 * is axis-aligned around the origin, and normals are turned back to world space. Gaps are signed,
 * negative meaning penetration, and normals point from the shape towards the segment or ray origin
 * side. A capsule with coinciding ends acts as a sphere, and a segment with coinciding ends as a
 * point. Ray directions must have unit length, and a ray starting inside a shape does not hit it.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kEpsilon = 1e-7f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct SegmentPoints {
    glm::vec3 onFirst;
    glm::vec3 onSecond;
};

// Closest points of segments [p1, q1] and [p2, q2] (Ericson, Real-Time Collision Detection 5.1.9).
SegmentPoints ClosestBetweenSegments(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2) {
    const glm::vec3 d1 = q1 - p1;
    const glm::vec3 d2 = q2 - p2;
    const glm::vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    // Each degenerate case is split off because its squared length would be a divisor further
    // down.
    if (a <= kEpsilon && e <= kEpsilon) {
        return {p1, p2};
    }
    if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denominator = a * e - b * b;
            // The denominator vanishes for parallel segments, where many pairs may be equally
            // close; s = 0 picks one and t follows from it.
            s = denominator > kEpsilon ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f)
                                       : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the second point to an end, so s must be solved again for that end.
            // For (0,0,0)-(4,0,0) and (1,1,0)-(2,2,0), s is first 0 and t is -1; with t clamped to
            // 0, s becomes 0.25, the point (1,0,0).
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return {p1 + d1 * s, p2 + d2 * t};
}

float SquaredDistanceOutside(glm::vec3 p, glm::vec3 half) {
    // Axes on which the point lies within the box add nothing, so the result is 0 anywhere inside.
    const glm::vec3 excess = glm::max(glm::abs(p) - half, glm::vec3(0.0f));
    return glm::dot(excess, excess);
}

// The parameter t in [0, 1] of the point of p + t·d nearest the box [-half, half]. The squared
// distance is convex and piecewise quadratic in t, with breaks where the point crosses a face
// plane, so the exact minimum is the best of the per-piece minima.
float NearestParameterToBox(glm::vec3 p, glm::vec3 d, glm::vec3 half) {
    // Room for both ends plus two faces on each of three axes.
    std::array<float, 8> breaks{};
    std::size_t count = 0;
    breaks[count++] = 0.0f;
    breaks[count++] = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // Without movement along this axis no face is crossed, and the division below would blow
        // up.
        if (std::abs(d[axis]) <= kEpsilon) {
            continue;
        }
        for (const float face : {-half[axis], half[axis]}) {
            const float t = (face - p[axis]) / d[axis];
            if (t > 0.0f && t < 1.0f) {
                breaks[count++] = t;
            }
        }
    }
    std::sort(breaks.begin(), breaks.begin() + static_cast<std::ptrdiff_t>(count));

    float bestT = 0.0f;
    float bestDistance = SquaredDistanceOutside(p, half);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const float t0 = breaks[i];
        const float t1 = breaks[i + 1];
        // No break lies inside a piece, so its midpoint tells which faces are exceeded along all
        // of it.
        const glm::vec3 middle = p + d * (0.5f * (t0 + t1));
        float slope = 0.0f;
        float curvature = 0.0f;
        for (int axis = 0; axis < 3; ++axis) {
            float face = 0.0f;
            if (middle[axis] > half[axis]) {
                face = half[axis];
            } else if (middle[axis] < -half[axis]) {
                face = -half[axis];
            } else {
                continue;
            }
            // Half the derivative of the squared distance is slope + curvature * t, which is zero
            // at -slope / curvature. For p.x = -3, d.x = 2 and half 1, slope is -4 and curvature
            // 4, giving t = 1, where the point reaches the face at -1.
            slope += d[axis] * (p[axis] - face);
            curvature += d[axis] * d[axis];
        }
        // With no curvature the distance is constant over the piece, so its start serves as well
        // as any other point.
        const float t = curvature > kEpsilon ? std::clamp(-slope / curvature, t0, t1) : t0;
        const float distance = SquaredDistanceOutside(p + d * t, half);
        // Strict, so the smallest t wins among equals. For a segment passing through the box that
        // is where it enters, not its deepest point.
        if (distance < bestDistance) {
            bestDistance = distance;
            bestT = t;
        }
    }
    return bestT;
}

// The t in [0, 1] of p + t·d closest to the centre of the box [-half, half], measured in
// half-extents so that long thin boxes count their short axis.
float MostCentralParameter(glm::vec3 p, glm::vec3 d, glm::vec3 half) {
    // The lower limit keeps a flat box from dividing by zero. With half (10, 1, 1), p (-5, -1, 0)
    // and d (10, 1, 0), the weighting gives t = 0.75, close to the middle of the short Y axis;
    // unweighted it would be about 0.5.
    const glm::vec3 weight = 1.0f / glm::max(half * half, glm::vec3(kEpsilon));
    const float curvature = glm::dot(d * d, weight);
    if (curvature <= kEpsilon) {
        return 0.0f;
    }
    return std::clamp(-glm::dot(p * d, weight) / curvature, 0.0f, 1.0f);
}

// Box-local exit of a point: out through its nearest face. The gap is minus the depth there
// (positive if the point is in fact outside along that axis).
SegmentContact ExitThroughNearestFace(glm::vec3 p, glm::vec3 half) {
    // For half (1, 2, 1) and p (0.9, 0, 0.2) the depths are 0.1, 2 and 0.8, so the exit is +X with
    // a gap of -0.1. Ties go to the earlier axis, and a coordinate of 0 exits on the positive
    // side.
    const glm::vec3 depth = half - glm::abs(p);
    int axis = 0;
    if (depth.y < depth[axis]) {
        axis = 1;
    }
    if (depth.z < depth[axis]) {
        axis = 2;
    }
    glm::vec3 normal(0.0f);
    normal[axis] = p[axis] < 0.0f ? -1.0f : 1.0f;
    return {-depth[axis], normal};
}

SegmentContact ApproachBox(const WorldShape& box, glm::vec3 a, glm::vec3 b) {
    // The axes form a rotation, so the transpose is its inverse.
    const glm::mat3 toLocal = glm::transpose(box.axes);
    const glm::vec3 localA = toLocal * (a - box.center);
    const glm::vec3 localD = toLocal * (b - a);
    const glm::vec3 half = box.halfExtents;
    const glm::vec3 p = localA + localD * NearestParameterToBox(localA, localD, half);
    const glm::vec3 outside = p - glm::clamp(p, -half, half);
    const float distance = glm::length(outside);
    if (distance > kEpsilon) {
        return {distance, box.axes * (outside / distance)};
    }
    // Inside. The nearest point found may sit right on the face the segment came through, so
    // also try the segment's most central point and leave from whichever is deeper.
    const glm::vec3 central = localA + localD * MostCentralParameter(localA, localD, half);
    const SegmentContact fromNearest = ExitThroughNearestFace(p, half);
    const SegmentContact fromCentral = ExitThroughNearestFace(central, half);
    // The more negative gap is the deeper one. For half 1 and a segment from (-3, 0.5, 0) to (3,
    // 0.5, 0), the nearest point lies on the -X face with depth 0, while the central point (0,
    // 0.5, 0) gives a gap of -0.5 out through +Y.
    const SegmentContact& deeper = fromCentral.gap < fromNearest.gap ? fromCentral : fromNearest;
    return {deeper.gap, box.axes * deeper.normal};
}

SegmentContact ApproachCapsule(const WorldShape& capsule, glm::vec3 a, glm::vec3 b) {
    const SegmentPoints points = ClosestBetweenSegments(a, b, capsule.a, capsule.b);
    const glm::vec3 apart = points.onFirst - points.onSecond;
    const float distance = glm::length(apart);
    // When the segment meets the capsule's core there is no direction to normalize, so a fixed
    // unit vector stands in and callers still get a usable normal.
    const glm::vec3 normal = distance > kEpsilon ? apart / distance : glm::vec3(1, 0, 0);
    return {distance - capsule.radius, normal};
}

std::optional<ShapeHit> RaycastBox(const WorldShape& box, glm::vec3 origin, glm::vec3 direction,
                                   float maxDistance) {
    const glm::mat3 toLocal = glm::transpose(box.axes);
    const glm::vec3 o = toLocal * (origin - box.center);
    const glm::vec3 d = toLocal * direction;
    // The ray is inside the box between the latest entry and the earliest exit over the three
    // axes. For half 1, origin (-5, 0, 0) and direction +X, that is 4 to 6, hitting the -X face.
    float enter = -kInfinity;
    float leave = kInfinity;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float h = box.halfExtents[axis];
        // Parallel to this pair of faces: the ray either misses for good or is not limited by
        // them.
        if (std::abs(d[axis]) <= kEpsilon) {
            if (std::abs(o[axis]) > h) {
                return std::nullopt;
            }
            continue;
        }
        float t0 = (-h - o[axis]) / d[axis];
        float t1 = (h - o[axis]) / d[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
        }
        leave = std::min(leave, t1);
    }
    // A negative entry means that the origin is inside the box or the box is behind it.
    if (enterAxis < 0 || enter > leave || enter < 0.0f || enter > maxDistance) {
        return std::nullopt;
    }
    const float side = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
    return ShapeHit{enter, box.axes[enterAxis] * side};
}

std::optional<float> RaySphere(glm::vec3 origin, glm::vec3 direction, glm::vec3 center,
                               float radius) {
    const glm::vec3 offset = origin - center;
    // With a unit direction the quadratic is t² + 2bt + c = 0. From 5 units in front of a sphere
    // of radius 1, b = -5, c = 24 and h = 1, so the near root is 4.
    const float b = glm::dot(offset, direction);
    const float c = glm::dot(offset, offset) - radius * radius;
    const float h = b * b - c;
    if (h < 0.0f) {
        return std::nullopt;
    }
    const float t = -b - std::sqrt(h);
    return t >= 0.0f ? std::optional<float>(t) : std::nullopt;
}

// Side wall of the cylinder around [a, b], without its ends.
std::optional<float> RayCylinder(glm::vec3 origin, glm::vec3 direction, glm::vec3 a, glm::vec3 b,
                                 float radius) {
    const glm::vec3 axis = b - a;
    const float length = glm::length(axis);
    // Coinciding ends leave no wall; the end spheres cover the shape.
    if (length <= kEpsilon) {
        return std::nullopt;
    }
    const glm::vec3 u = axis / length;
    const glm::vec3 offset = origin - a;
    // Removing the part along the axis turns the wall into a circle in the perpendicular plane.
    const glm::vec3 dPerp = direction - u * glm::dot(direction, u);
    const glm::vec3 oPerp = offset - u * glm::dot(offset, u);
    const float qa = glm::dot(dPerp, dPerp);
    // A ray along the axis can only meet the caps.
    if (qa <= kEpsilon) {
        return std::nullopt;
    }
    const float qb = glm::dot(dPerp, oPerp);
    const float qc = glm::dot(oPerp, oPerp) - radius * radius;
    const float h = qb * qb - qa * qc;
    if (h < 0.0f) {
        return std::nullopt;
    }
    const float t = (-qb - std::sqrt(h)) / qa;
    // The quadratic describes an endless cylinder, so hits beyond either end are dropped here and
    // left to the spheres.
    const float along = glm::dot(offset + direction * t, u);
    if (t < 0.0f || along < 0.0f || along > length) {
        return std::nullopt;
    }
    return t;
}

std::optional<ShapeHit> RaycastCapsule(const WorldShape& capsule, glm::vec3 origin,
                                       glm::vec3 direction, float maxDistance) {
    // Has to come before the part tests: from the middle of a long capsule, a ray along the axis
    // would otherwise hit an end sphere's surface buried inside the shape.
    if (ApproachCapsule(capsule, origin, origin).gap < 0.0f) {
        return std::nullopt;
    }
    float best = kInfinity;
    // Starting outside, the smallest distance over the three parts lies on the outer surface.
    for (const auto& t : {RaySphere(origin, direction, capsule.a, capsule.radius),
                          RaySphere(origin, direction, capsule.b, capsule.radius),
                          RayCylinder(origin, direction, capsule.a, capsule.b, capsule.radius)}) {
        if (t && *t < best) {
            best = *t;
        }
    }
    if (best == kInfinity || best > maxDistance) {
        return std::nullopt;
    }
    const glm::vec3 point = origin + direction * best;
    // Taking the normal from the closest approach at the hit point works for cap and wall alike,
    // so the part that was hit need not be remembered.
    const SegmentContact surface = ApproachCapsule(capsule, point, point);
    return ShapeHit{best, surface.normal};
}

}  // namespace

WorldShape WorldShape::Box(glm::vec3 center, glm::quat rotation, glm::vec3 halfExtents) {
    WorldShape shape;
    shape.kind = Kind::Box;
    shape.center = center;
    shape.axes = glm::mat3_cast(rotation);
    shape.halfExtents = glm::abs(halfExtents);
    // Absolute axes times half extents give the reach along each world axis. A box with half
    // extents 1 turned 45 degrees about Y reaches about 1.414 along X and Z.
    const glm::mat3 spread{glm::abs(shape.axes[0]), glm::abs(shape.axes[1]),
                           glm::abs(shape.axes[2])};
    const glm::vec3 reach = spread * shape.halfExtents;
    shape.bounds = {center - reach, center + reach};
    return shape;
}

WorldShape WorldShape::Capsule(glm::vec3 a, glm::vec3 b, float radius) {
    WorldShape shape;
    shape.kind = Kind::Capsule;
    shape.a = a;
    shape.b = b;
    shape.radius = std::abs(radius);
    shape.bounds = Aabb{glm::min(a, b), glm::max(a, b)}.Expanded(shape.radius);
    return shape;
}

SegmentContact ClosestApproach(const WorldShape& shape, glm::vec3 a, glm::vec3 b) {
    return shape.kind == WorldShape::Kind::Box ? ApproachBox(shape, a, b)
                                               : ApproachCapsule(shape, a, b);
}

std::optional<ShapeHit> RaycastShape(const WorldShape& shape, glm::vec3 origin, glm::vec3 direction,
                                     float maxDistance) {
    return shape.kind == WorldShape::Kind::Box
               ? RaycastBox(shape, origin, direction, maxDistance)
               : RaycastCapsule(shape, origin, direction, maxDistance);
}

}  // namespace engine
