/*
 * Evaluates splines made from points or from knots with handles and compares positions, tangents
 * and lengths with geometry that can be worked out by hand. The parameter t runs from 0 to 1 by
 * distance along the path, not by knot, and values outside that range are held at the ends.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/motion/Spline.h"

namespace engine {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The gaps differ in length and the path bends on all three axes, so even spacing or flatness
// cannot hide a mistake.
const std::vector<glm::vec3> kPath = {{0, 0, 0}, {4, 0, 2}, {6, 1, 6}, {2, 0, 9}};

TEST(Spline, StartsAndEndsOnItsEndKnots) {
    const Spline spline = Spline::CatmullRom(kPath);
    EXPECT_EQ(spline.EvaluatePosition(0.0f), kPath.front());
    ExpectNear(spline.EvaluatePosition(1.0f), kPath.back());
    EXPECT_EQ(spline.EvaluatePosition(-3.0f), spline.EvaluatePosition(0.0f));
    EXPECT_EQ(spline.EvaluatePosition(7.0f), spline.EvaluatePosition(1.0f));
}

TEST(Spline, TangentsAreContinuousThroughInnerKnots) {
    const Spline spline = Spline::CatmullRom(kPath);
    // Ending below 0.99 keeps t + 0.002 inside the path, where the clamp cannot make the two
    // tangents equal.
    for (float t = 0.01f; t < 0.99f; t += 0.01f) {
        const glm::vec3 here = glm::normalize(spline.EvaluateTangent(t));
        const glm::vec3 next = glm::normalize(spline.EvaluateTangent(t + 0.002f));
        // A dot product of 0.995 allows a turn of about 5.7 degrees between the two samples.
        EXPECT_GT(glm::dot(here, next), 0.995f) << "t = " << t;
    }
}

TEST(Spline, CatmullRomPassesThroughEveryKnotAlongTheNeighbourChord) {
    const Spline spline = Spline::CatmullRom(kPath);
    // Find where the path comes closest to the inner knots, and the direction it has there.
    for (std::size_t k = 1; k + 1 < kPath.size(); ++k) {
        float best = 1e9f;
        float bestT = 0.0f;
        for (int i = 0; i <= 4000; ++i) {
            const float t = static_cast<float>(i) / 4000.0f;
            const float d = glm::length(spline.EvaluatePosition(t) - kPath[k]);
            if (d < best) {
                best = d;
                bestT = t;
            }
        }
        EXPECT_LT(best, 0.01f) << "knot " << k;
        // At an inner knot a Catmull-Rom tangent is parallel to the line between the two
        // neighbours; 0.999 allows about 2.6 degrees for the coarse search.
        const glm::vec3 chord = glm::normalize(kPath[k + 1] - kPath[k - 1]);
        EXPECT_GT(glm::dot(glm::normalize(spline.EvaluateTangent(bestT)), chord), 0.999f);
    }
}

TEST(Spline, ParameterRunsEvenlyAlongTheLength) {
    // Three knots on a line, the first gap three times the second: t = 0.5 is still half way.
    const Spline spline({{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}},
                         {{3, 0, 0}, {-1, 0, 0}, {1.0f / 3.0f, 0, 0}},
                         {{4, 0, 0}, {-1.0f / 3.0f, 0, 0}, {0, 0, 0}}});
    // Each handle is a third of its gap, which gives even speed within a gap. By knot, t = 0.5
    // would land on x = 3; by length it is 0.5 * 4 = 2, and 0.875 gives 3.5.
    EXPECT_NEAR(spline.Length(), 4.0f, 1e-4f);
    ExpectNear(spline.EvaluatePosition(0.5f), {2, 0, 0}, 1e-3f);
    ExpectNear(spline.EvaluatePosition(0.875f), {3.5f, 0, 0}, 1e-3f);
}

TEST(Spline, PolylineRunsStraightFromCornerToCorner) {
    // An L of 4 m and 4 m: the corner is half way, and every point lies on one of the two legs.
    const Spline spline = Spline::Polyline({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}});
    EXPECT_NEAR(spline.Length(), 8.0f, 1e-3f);
    ExpectNear(spline.EvaluatePosition(0.25f), {2, 0, 0}, 1e-3f);
    ExpectNear(spline.EvaluatePosition(0.5f), {4, 0, 0}, 1e-3f);
    // 0.75 * 8 = 6 m, which is the first leg of 4 and 2 more along z.
    ExpectNear(spline.EvaluatePosition(0.75f), {4, 0, 2}, 1e-3f);
}

// With no knots the answer is the origin, and with one it is that knot with a zero tangent. Two
// knots on one spot have length 0, so finding t by length must not divide by it.
TEST(Spline, DegenerateSplinesAnswerWithoutFailing) {
    EXPECT_EQ(Spline().EvaluatePosition(0.5f), glm::vec3(0.0f));
    const Spline point = Spline::CatmullRom({{1, 2, 3}});
    EXPECT_EQ(point.EvaluatePosition(0.5f), glm::vec3(1, 2, 3));
    EXPECT_EQ(point.EvaluateTangent(0.5f), glm::vec3(0.0f));
    const Spline stacked = Spline::CatmullRom({{1, 1, 1}, {1, 1, 1}});
    EXPECT_EQ(stacked.EvaluatePosition(0.7f), glm::vec3(1, 1, 1));
    EXPECT_EQ(stacked.Length(), 0.0f);
}

}  // namespace
}  // namespace engine
