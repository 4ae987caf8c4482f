/*
 * Checks that equal seeds repeat a sequence and that ranges respect their bounds.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

TEST(Random, SameSeedGivesSameSequence) {
    Random a(7);
    Random b(7);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.NextUInt(), b.NextUInt());
    }
}

TEST(Random, IntegerRangeExcludesMaximum) {
    Random rng(1);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        seen.insert(rng.Range(0, 3));
    }
    // Comparing whole sets shows both that 3 is never drawn and that 0, 1 and 2 each are.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    // An empty range gives back its minimum.
    EXPECT_EQ(rng.Range(5, 5), 5);
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
    Random rng(2);
    for (int i = 0; i < 1000; ++i) {
        float value = rng.Range(-1.0f, 1.0f);
        EXPECT_GE(value, -1.0f);
        EXPECT_LE(value, 1.0f);
    }
}

}  // namespace
}  // namespace engine
