/*
 * Checks Approximately on pairs just inside and just outside its tolerance, in both argument
 * orders.
 */
#include "engine/core/MathUtil.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(MathUtil, ApproximatelyAllowsAMillionthOfTheLargerMagnitude) {
    struct Case {
        float a;
        float b;
        bool equal;
    };
    // The smallest positive float. A millionth of 7 * tiny rounds to 0, so these values equal 0
    // only if the tolerance has a floor.
    const float tiny = std::numeric_limits<float>::denorm_min();
    for (const Case& c :
         {Case{1.0f, 1.0f + 5e-7f, true}, Case{1.0f, 1.0f + 2e-6f, false},
          Case{1e6f, 1e6f + 0.5f, true}, Case{1e6f, 1e6f + 2.0f, false},
          Case{0.0f, 7.0f * tiny, true}, Case{0.0f, 1e-30f, false}, Case{-1.0f, 1.0f, false}}) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(Approximately(c.a, c.b), c.equal);
        EXPECT_EQ(Approximately(c.b, c.a), c.equal);
    }
}

}  // namespace
}  // namespace engine
