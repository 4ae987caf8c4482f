#pragma once
// Spline: a smooth open path through knots, made of cubic Bézier segments, evaluated at a
// normalised parameter t in [0, 1] that runs evenly along the path's length.
//
//   Spline path = Spline::CatmullRom({{0, 0, 0}, {4, 0, 1}, {8, 0, 0}});   // tangents from
//   neighbours glm::vec3 p = path.EvaluatePosition(0.5f);   // half way along the length glm::vec3
//   d = path.EvaluateTangent(0.5f);    // direction of travel (not unit length)
//
// Knots may also carry their own Bézier handles (BezierKnot: tangents relative to the knot).
// Construction measures every segment into a small arc-length table, so evaluation is a binary
// search and a cubic, with no allocation. Positions are in whatever space the knots are in; a
// path drawn under a scene object is turned into world space with its transform.
// Traps: t outside [0, 1] is clamped; the tangent is the derivative of the segment under t and
// only its direction is meaningful; a spline with one knot is a point with a zero tangent.
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct BezierKnot {
    glm::vec3 position{0.0f};
    glm::vec3 tangentIn{0.0f};   // handle towards the previous knot, relative to position
    glm::vec3 tangentOut{0.0f};  // handle towards the next knot, relative to position
};

class Spline {
public:
    Spline() = default;
    explicit Spline(std::vector<BezierKnot> knots);
    // Catmull–Rom tangents: each knot's handles follow the line between its neighbours; the end
    // knots aim at their only neighbour.
    static Spline CatmullRom(const std::vector<glm::vec3>& points);
    // Straight pieces through the points, each walked at an even speed: every handle is a third
    // of its piece's chord, pointing along it.
    static Spline Polyline(const std::vector<glm::vec3>& points);

    const std::vector<BezierKnot>& Knots() const { return _knots; }
    float Length() const { return _lengths.empty() ? 0.0f : _lengths.back(); }

    glm::vec3 EvaluatePosition(float t) const;
    glm::vec3 EvaluateTangent(float t) const;

private:
    struct Location {
        std::size_t segment;
        float u;  // parameter within the segment's cubic
    };
    Location Locate(float t) const;
    void Measure();

    std::vector<BezierKnot> _knots;
    std::vector<float> _lengths;  // arc length from the start at each sample, kSamples per segment
};

}  // namespace engine
