/*
 * Evaluates a smooth path through knots at a steady pace along its length. The constructor, which
 * both factory functions end in, calls Measure to build a table of cumulative lengths. Evaluation
 * sends t through Locate, which uses that table to find a segment and a local parameter u, and
 * then computes the cubic for that segment. The table must match the knots, so any change to
 * _knots needs a new Measure.
 */
#include "engine/motion/Spline.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t kSamples = 16;  // per segment, for the arc-length table

struct Cubic {
    glm::vec3 p0, p1, p2, p3;

    glm::vec3 Position(float u) const {
        const float v = 1.0f - u;
        return v * v * v * p0 + 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u * p3;
    }
    // The derivative is with respect to u within the segment, not the path-wide t.
    glm::vec3 Derivative(float u) const {
        const float v = 1.0f - u;
        return 3.0f * v * v * (p1 - p0) + 6.0f * v * u * (p2 - p1) + 3.0f * u * u * (p3 - p2);
    }
};

Cubic Segment(const std::vector<BezierKnot>& knots, std::size_t i) {
    const BezierKnot& a = knots[i];
    const BezierKnot& b = knots[i + 1];
    // Knot tangents are offsets from the knot's own position, so adding them gives the two inner
    // control points.
    return {a.position, a.position + a.tangentOut, b.position + b.tangentIn, b.position};
}

}  // namespace

Spline::Spline(std::vector<BezierKnot> knots) : _knots(std::move(knots)) {
    Measure();
}

Spline Spline::CatmullRom(const std::vector<glm::vec3>& points) {
    std::vector<BezierKnot> knots(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        knots[i].position = points[i];
        if (points.size() < 2) {
            continue;
        }
        // End points lack a neighbour, so one is made by mirroring the other across the end. For x
        // values 0 and 6, the point before 0 is -6, and the handle becomes (6 + 6) / 6 = 2.
        const glm::vec3 previous = i > 0 ? points[i - 1] : 2.0f * points[0] - points[1];
        const glm::vec3 next =
            i + 1 < points.size() ? points[i + 1] : 2.0f * points[i] - points[i - 1];
        // A Catmull–Rom segment is the Bézier curve with handles a sixth of the neighbour chord.
        knots[i].tangentOut = (next - previous) / 6.0f;
        knots[i].tangentIn = -knots[i].tangentOut;
    }
    return Spline(std::move(knots));
}

Spline Spline::Polyline(const std::vector<glm::vec3>& points) {
    std::vector<BezierKnot> knots(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        knots[i].position = points[i];
        if (i > 0) {
            // Handles a third of the way along the chord space the four control points evenly,
            // which makes each segment a straight line with constant speed in u.
            knots[i].tangentIn = (points[i - 1] - points[i]) / 3.0f;
        }
        if (i + 1 < points.size()) {
            knots[i].tangentOut = (points[i + 1] - points[i]) / 3.0f;
        }
    }
    return Spline(std::move(knots));
}

void Spline::Measure() {
    _lengths.clear();
    if (_knots.size() < 2) {
        return;
    }
    // One entry per sample plus the leading 0: three knots make two segments and 33 entries.
    // Neighbouring segments share the entry at their common knot.
    _lengths.reserve((_knots.size() - 1) * kSamples + 1);
    _lengths.push_back(0.0f);
    for (std::size_t i = 0; i + 1 < _knots.size(); ++i) {
        const Cubic cubic = Segment(_knots, i);
        glm::vec3 last = cubic.p0;
        for (std::size_t s = 1; s <= kSamples; ++s) {
            const glm::vec3 point = cubic.Position(static_cast<float>(s) / kSamples);
            _lengths.push_back(_lengths.back() + glm::length(point - last));
            last = point;
        }
    }
}

// Needs at least two knots, which both callers check first; with none, the segment count would
// wrap around.
Spline::Location Spline::Locate(float t) const {
    const std::size_t segments = _knots.size() - 1;
    t = std::clamp(t, 0.0f, 1.0f);
    const float total = Length();
    if (total <= 0.0f) {
        // Every knot in one place: spread t evenly over the segments instead.
        const float scaled = t * static_cast<float>(segments);
        // At t = 1 with 3 segments, scaled is 3; the cap selects segment 2 and leaves u = 1, the
        // very end of the path.
        const std::size_t segment = std::min(static_cast<std::size_t>(scaled), segments - 1);
        return {segment, scaled - static_cast<float>(segment)};
    }
    const float distance = t * total;
    // The first sample at or past the distance; the one before it starts the interval.
    const auto upper = std::lower_bound(_lengths.begin() + 1, _lengths.end(), distance);
    const std::size_t sample =
        std::min(static_cast<std::size_t>(upper - _lengths.begin()), _lengths.size() - 1);
    const float before = _lengths[sample - 1];
    const float span = _lengths[sample] - before;
    const float within = span > 0.0f ? std::clamp((distance - before) / span, 0.0f, 1.0f) : 0.0f;
    const std::size_t step = sample - 1;
    // For sample 20, step is 19, which is segment 1 with 3 whole steps behind it, so u is (3 +
    // within) / 16.
    const std::size_t segment = step / kSamples;
    return {segment, (static_cast<float>(step % kSamples) + within) / kSamples};
}

glm::vec3 Spline::EvaluatePosition(float t) const {
    if (_knots.size() < 2) {
        return _knots.empty() ? glm::vec3(0.0f) : _knots.front().position;
    }
    const Location at = Locate(t);
    return Segment(_knots, at.segment).Position(at.u);
}

// The result is not normalised: its length depends on the handles and on u. A path with fewer than
// two knots has no direction and gives zero.
glm::vec3 Spline::EvaluateTangent(float t) const {
    if (_knots.size() < 2) {
        return glm::vec3(0.0f);
    }
    const Location at = Locate(t);
    return Segment(_knots, at.segment).Derivative(at.u);
}

}  // namespace engine
