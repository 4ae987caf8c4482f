/*
 * Turns a progress from 0 to 1 into a value written to a transform or passed to a setter. Start
 * must run before Apply: it reads the present value into `from` and makes `to` absolute. Apply
 * then only blends between the two, so it may be called with progress in any order, including 0 to
 * rewind. Punches and shakes work out their waypoints afresh on each call from fields of the
 * record, which needs no extra storage. Both methods return false when a transform tween has lost
 * its subject, and the caller then drops the tween.
 */
#include "engine/motion/TweenRecord.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

glm::vec4 FromQuat(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat ToQuat(glm::vec4 v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

// Brings an angle into -180..180. fmod keeps the sign, so both sides need a test: 350 gives -10,
// -270 gives 90, and 540 gives 180.
float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180.0f) {
        return degrees - 360.0f;
    }
    return degrees < -180.0f ? degrees + 360.0f : degrees;
}

// Shortens v to maxLength but leaves a shorter vector as it is. The second test prevents a
// division by zero when maxLength is negative.
glm::vec3 ClampMagnitude(glm::vec3 v, float maxLength) {
    const float length = glm::length(v);
    return length > maxLength && length > 0.0f ? v * (maxLength / length) : v;
}

// Exact at both ends, so a finished rotation sits precisely on its target.
glm::quat Slerp(glm::vec4 from, glm::vec4 to, float e) {
    if (e == 0.0f || e == 1.0f) {
        return ToQuat(e == 0.0f ? from : to);
    }
    return glm::slerp(ToQuat(from), ToQuat(to), e);
}

float AngleDegrees(glm::quat a, glm::quat b) {
    // q and -q are the same rotation, so the absolute value picks the shorter angle, the way slerp
    // goes. Rounding can lift the dot slightly above 1, where acos would return NaN.
    const float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return glm::degrees(2.0f * std::acos(dot));
}

// Height of a jump arc at eased progress s, 0..1: each hop rises with OutQuad, so it slows to a
// stop at the top, and falls back along the mirror image of its rise.
float JumpHeight(float s, int jumps) {
    jumps = std::max(jumps, 1);
    // u counts half hops, even ones rising and odd ones falling. With 2 jumps and s = 0.375, u is
    // 1.5: half way down the first hop, at a height of OutQuad(0.5) = 0.75.
    const float u = std::clamp(s, 0.0f, 1.0f) * static_cast<float>(jumps * 2);
    const float half = std::floor(u);
    if (half >= static_cast<float>(jumps * 2)) {
        return 0.0f;
    }
    const float local = u - half;
    const bool falling = static_cast<int>(half) % 2 == 1;
    return Evaluate(Ease::OutQuad, falling ? 1.0f - local : local);
}

// Punches and shakes pass through `segments` waypoints that end at rest. With `growing` each
// segment lasts longer than the one before (segment i lasts i + 1 units), so the motion starts
// snappy and settles slowly.
struct Waypoints {
    int segments;
    bool growing;

    // Where segment i begins, as a fraction of the whole. Growing lengths 1..n add up to n(n + 1)
    // / 2, so 4 segments begin at 0, 0.1, 0.3 and 0.6, and Start(4) is 1.
    float Start(int i) const {
        const float n = static_cast<float>(segments);
        const float k = static_cast<float>(i);
        return growing ? k * (k + 1.0f) / (n * (n + 1.0f)) : k / n;
    }
    // The segment holding `progress`, and how far into it.
    int Find(float progress, float& local) const {
        // A progress exactly on a border counts as the end of the earlier segment. The search
        // stops at the last segment, so progress 1 gives local 1 there.
        int i = 0;
        while (i < segments - 1 && progress > Start(i + 1)) {
            ++i;
        }
        const float length = Start(i + 1) - Start(i);
        local = std::clamp((progress - Start(i)) / length, 0.0f, 1.0f);
        return i;
    }
};

// Vibrato counts waypoints per second: 10 over 0.5 seconds gives 5. At least two are kept, because
// the last one is rest and a single one would mean no motion.
int WaypointCount(int vibrato, float duration) {
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

// Swings alternate about rest and fade linearly, with the odd, opposite ones scaled by elasticity.
// A punch of length 1 with 5 segments and elasticity 0.5 passes through 1, -0.4, 0.6, -0.2 and 0.
glm::vec3 PunchWaypoint(glm::vec3 punch, int i, int segments, float elasticity) {
    if (i == segments - 1) {
        return glm::vec3(0.0f);
    }
    if (i == 0) {
        return punch;
    }
    const float strength = glm::length(punch) * (1.0f - static_cast<float>(i) / segments);
    return i % 2 == 1 ? -ClampMagnitude(punch, strength * elasticity)
                      : ClampMagnitude(punch, strength);
}

// Each shake direction turns roughly around from the previous one, give or take `randomness`
// degrees, and tilts out of the XY plane by as much.
glm::vec3 ShakeWaypoint(const TweenRecord& r, int i, int segments) {
    if (i == segments - 1) {
        return glm::vec3(0.0f);
    }
    // Starting again from the stored seed gives waypoint i the same direction on each call. The
    // loop has to repeat the draws of all earlier waypoints, in the same order, to arrive at it.
    Random random(r.seed);
    const float spread = r.randomness;
    float angle = random.Range(0.0f, 360.0f);
    float tilt = random.Range(-spread, spread);
    for (int k = 1; k <= i; ++k) {
        angle = angle - 180.0f + random.Range(-spread, spread);
        tilt = random.Range(-spread, spread);
    }
    const float fade = r.fadeOut ? 1.0f - static_cast<float>(i) / segments : 1.0f;
    const glm::vec3 flat(std::cos(glm::radians(angle)), std::sin(glm::radians(angle)), 0.0f);
    // The tilt turns about Y, so it moves the X part of the direction towards Z and leaves the Y
    // part alone.
    return glm::angleAxis(glm::radians(tilt), glm::vec3(0, 1, 0)) * flat * (r.strength * fade);
}

// The offset from rest at `progress`: eased from one waypoint to the next within each segment.
template <class Waypoint>
glm::vec3 SpringOffset(int segments, bool growing, float progress, Ease ease, Waypoint waypoint) {
    float local = 0.0f;
    const int i = Waypoints{segments, growing}.Find(progress, local);
    // The first segment starts from rest and the last waypoint is zero, so the subject begins and
    // ends exactly at its start value.
    const glm::vec3 previous = i == 0 ? glm::vec3(0.0f) : waypoint(i - 1);
    return glm::mix(previous, waypoint(i), Evaluate(ease, local));
}

}  // namespace

// Resolved on each use, so no pointer is kept between frames. The cast relies on `subject` being
// filled from a Transform, as TweenSystem::Make does.
Transform* TweenRecord::SubjectTransform() const {
    return static_cast<Transform*>(ObjectRegistry::Resolve(subject));
}

bool TweenRecord::Bound() const {
    if (subject && !ObjectRegistry::Resolve(subject)) {
        return false;
    }
    // A tween without a target counts as bound, and a target equal to the subject has just been
    // resolved above.
    return !target || target == subject || ObjectRegistry::Resolve(target) != nullptr;
}

bool TweenRecord::Start(TweenPayload& payload) {
    started = true;
    Transform* t = SubjectTransform();
    if (subject && !t) {
        return false;
    }
    if (kind == TweenKind::Sequence) {
        // Items run in timeline order; those at the same time in the order they were added.
        std::stable_sort(
            payload.items.begin(), payload.items.end(),
            [](const SequenceItem& a, const SequenceItem& b) { return a.start < b.start; });
        // A sequence has no value of its own to read, and its duration was built up as tweens were
        // nested.
        return true;
    }
    // This must come first, since ResolveEnd measures from `from`.
    ReadStartValue(t, payload);
    const float distance = ResolveEnd();
    // Springs have no distance to cover, so no speed either.
    if (speedBased && kind != TweenKind::PunchScale && kind != TweenKind::ShakeScale) {
        // Until here `duration` holds the speed: 10 units at 5 per second become 2 seconds. A
        // speed of zero gives a zero duration, which ends the tween in its first step.
        duration = duration > 0.0f ? distance / duration : 0.0f;
    }
    return true;
}

void TweenRecord::ReadStartValue(const Transform* t, const TweenPayload& payload) {
    switch (kind) {
        case TweenKind::Position:
        case TweenKind::Jump:
            from = glm::vec4(t->Position(), 0.0f);
            break;
        case TweenKind::LocalPosition:
        case TweenKind::LocalJump:
            from = glm::vec4(t->LocalPosition(), 0.0f);
            break;
        case TweenKind::LocalScale:
        case TweenKind::PunchScale:
        case TweenKind::ShakeScale:
            from = glm::vec4(t->LocalScale(), 0.0f);
            break;
        case TweenKind::Rotation:
            from = FromQuat(t->Rotation());
            break;
        case TweenKind::LocalRotation:
            from = FromQuat(t->LocalRotation());
            break;
        case TweenKind::EulerRotation:
            from = glm::vec4(t->EulerAngles(), 0.0f);
            break;
        case TweenKind::LocalEulerRotation:
            from = glm::vec4(t->LocalEulerAngles(), 0.0f);
            break;
        case TweenKind::Float:
            // std::get throws if the payload holds another accessor, so the kind and the accessor
            // must be set together, as ToFloat, ToInt and ToVector do.
            from.x = std::get<FloatAccess>(payload.access).get();
            break;
        case TweenKind::Int:
            fromInt = std::get<IntAccess>(payload.access).get();
            break;
        case TweenKind::Vector:
            from = std::get<VectorAccess>(payload.access).get();
            break;
        case TweenKind::Sequence:
            break;
    }
}

float TweenRecord::ResolveEnd() {
    switch (kind) {
        case TweenKind::Rotation:
        case TweenKind::LocalRotation:
            if (relative) {
                // Multiplying on the right turns the offset about the axes of the start rotation,
                // not those of the parent or the world.
                to = FromQuat(ToQuat(from) * ToQuat(to));
            }
            return AngleDegrees(ToQuat(from), ToQuat(to));
        case TweenKind::EulerRotation:
        case TweenKind::LocalEulerRotation:
            if (relative) {
                to += from;
            } else if (rotateMode == RotateMode::Fast) {
                // From 350 to 10 the plain turn is -340, which wraps to 20. The end becomes 370,
                // so the blend passes through 360 instead of going all the way back.
                const glm::vec3 turn = glm::vec3(to) - glm::vec3(from);
                to = from +
                     glm::vec4(WrapDegrees(turn.x), WrapDegrees(turn.y), WrapDegrees(turn.z), 0);
            }
            return glm::length(to - from);
        case TweenKind::Int:
            toInt += relative ? fromInt : 0;
            // Subtracted as floats, because the difference of two distant ints can overflow.
            return std::abs(static_cast<float>(toInt) - static_cast<float>(fromInt));
        case TweenKind::PunchScale:
        case TweenKind::ShakeScale:
        case TweenKind::Sequence:
            return 0.0f;  // the punch vector and the shake strength are offsets already
        default:
            to += relative ? from : glm::vec4(0.0f);
            return glm::length(to - from);
    }
}

bool TweenRecord::Apply(float progress, const TweenPayload& payload) {
    Transform* t = SubjectTransform();
    if (subject && !t) {
        return false;
    }
    // An ease such as OutBack goes past 1 on its way, so the blends below overshoot the end, while
    // JumpHeight clamps it.
    const float e = Evaluate(ease, progress);
    const glm::vec3 from3(from);
    const glm::vec3 to3(to);
    switch (kind) {
        case TweenKind::Position:
            t->SetPosition(glm::mix(from3, to3, e));
            break;
        case TweenKind::LocalPosition:
            t->SetLocalPosition(glm::mix(from3, to3, e));
            break;
        case TweenKind::Jump:
        case TweenKind::LocalJump: {
            glm::vec3 point = glm::mix(from3, to3, e);
            point.y += strength * JumpHeight(e, count);
            if (kind == TweenKind::Jump) {
                t->SetPosition(point);
            } else {
                t->SetLocalPosition(point);
            }
            break;
        }
        case TweenKind::LocalScale:
            t->SetLocalScale(glm::mix(from3, to3, e));
            break;
        case TweenKind::PunchScale: {
            const int segments = WaypointCount(count, duration);
            // Springs take the raw progress, because SpringOffset applies the ease within each
            // segment. Here `to` holds the punch itself, an offset from the start scale.
            t->SetLocalScale(from3 + SpringOffset(segments, true, progress, ease, [&](int i) {
                                 return PunchWaypoint(to3, i, segments, elasticity);
                             }));
            break;
        }
        case TweenKind::ShakeScale: {
            const int segments = WaypointCount(count, duration);
            t->SetLocalScale(from3 + SpringOffset(segments, fadeOut, progress, ease, [&](int i) {
                                 return ShakeWaypoint(*this, i, segments);
                             }));
            break;
        }
        case TweenKind::Rotation:
            t->SetRotation(Slerp(from, to, e));
            break;
        case TweenKind::LocalRotation:
            t->SetLocalRotation(Slerp(from, to, e));
            break;
        case TweenKind::EulerRotation:
            t->SetEulerAngles(glm::mix(from3, to3, e));
            break;
        case TweenKind::LocalEulerRotation:
            t->SetLocalEulerAngles(glm::mix(from3, to3, e));
            break;
        case TweenKind::Float:
            std::get<FloatAccess>(payload.access).set(glm::mix(from.x, to.x, e));
            break;
        case TweenKind::Int: {
            // Doubles hold every int exactly, so the end points stay exact and the difference
            // can't overflow. Rounding to the nearest makes 0 to 3 at e = 0.5 give 2, where a
            // plain cast would give 1.
            const double value = fromInt + (static_cast<double>(toInt) - fromInt) * e;
            std::get<IntAccess>(payload.access).set(static_cast<int>(std::nearbyint(value)));
            break;
        }
        case TweenKind::Vector:
            std::get<VectorAccess>(payload.access).set(glm::mix(from, to, e));
            break;
        case TweenKind::Sequence:
            break;
    }
    return true;
}

}  // namespace engine
