#include "game/ui/NumberRollUp.h"

#include <climits>
#include <vector>

#include <gtest/gtest.h>

namespace farmshop {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// The value shown on each frame until the roll reaches its target, at most two seconds of them.
std::vector<int> Roll(NumberRollUp& roll) {
    std::vector<int> shown;
    for (int frame = 0; frame < 120 && roll.Shown() != roll.Target(); ++frame) {
        roll.Advance(kStep);
        shown.push_back(roll.Shown());
    }
    return shown;
}

TEST(NumberRollUp, CountsSteadilyToTheNewValueInTheRollTime) {
    struct Case {
        const char* name;
        int from;
        int to;
    };
    const std::vector<Case> cases = {
        {"up", 100, 500},
        {"down", 500, 20},
        {"to a debt", 10, -300},
        {"across the whole int range", INT_MIN, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumberRollUp roll;
        roll.Snap(c.from);
        roll.SetTarget(c.to);
        EXPECT_EQ(roll.Shown(), c.from) << "nothing moves before time passes";
        const std::vector<int> shown = Roll(roll);
        ASSERT_FALSE(shown.empty());
        EXPECT_NE(shown.front(), c.from) << "moves from the first frame on";
        EXPECT_EQ(shown.back(), c.to);
        EXPECT_NEAR(static_cast<float>(shown.size()) * kStep, NumberRollUp::kSeconds, 2 * kStep);
        for (std::size_t i = 1; i < shown.size(); ++i) {
            EXPECT_TRUE(c.to > c.from ? shown[i] >= shown[i - 1] : shown[i] <= shown[i - 1])
                << "never turns back, frame " << i;
        }
        EXPECT_FALSE(roll.Advance(kStep)) << "settled";
    }
}

TEST(NumberRollUp, SmallStepsChangeTheShownValueOnlyWhenItMoves) {
    NumberRollUp roll;
    roll.Snap(0);
    roll.SetTarget(3);
    int changes = 0;
    for (int frame = 0; frame < 60; ++frame) {
        changes += roll.Advance(kStep) ? 1 : 0;
    }
    EXPECT_EQ(changes, 3) << "one change per value, not one per frame";
    EXPECT_EQ(roll.Shown(), 3);
}

TEST(NumberRollUp, ANewTargetWhileRollingGoesOnFromTheValueShown) {
    NumberRollUp roll;
    roll.Snap(0);
    roll.SetTarget(1000);
    roll.Advance(0.1f);
    const int midway = roll.Shown();
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 1000);
    roll.SetTarget(1000);
    roll.Advance(NumberRollUp::kSeconds - 0.1f);
    EXPECT_EQ(roll.Shown(), 1000) << "the same target again does not restart the roll";

    roll.SetTarget(0);
    roll.Advance(0.1f);
    const int back = roll.Shown();
    roll.SetTarget(2000);
    EXPECT_EQ(roll.Shown(), back) << "no jump when the target changes";
    roll.Advance(kStep);
    EXPECT_GT(roll.Shown(), back);
    EXPECT_LT(roll.Shown(), 1000);
}

TEST(NumberRollUp, SnapShowsAtOnceAndTimeGoingNowhereMovesNothing) {
    NumberRollUp roll;
    roll.Snap(5);
    roll.SetTarget(50);
    EXPECT_FALSE(roll.Advance(0.0f));
    EXPECT_FALSE(roll.Advance(-1.0f));
    EXPECT_EQ(roll.Shown(), 5);
    roll.Snap(70);
    EXPECT_EQ(roll.Shown(), 70);
    EXPECT_EQ(roll.Target(), 70);
    EXPECT_FALSE(roll.Advance(kStep));
}

}  // namespace
}  // namespace farmshop
