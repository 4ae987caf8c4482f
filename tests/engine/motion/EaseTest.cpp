/*
 * Checks easing curves against known values: both ends for the whole table, the midpoint for the
 * InOut curves and Linear, and a few points worked out by hand. The names in the table do more
 * than label failures, since the midpoint test picks its curves by the prefix "InOut".
 */
#include <gtest/gtest.h>

#include "engine/motion/Ease.h"

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    const char* name;
};

// The two loops below cover only what is listed here, so a new curve needs its entry, with a name
// that follows the enumerator.
constexpr EaseCase kEveryEase[] = {
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};

// Tweens rely on these ends to start and land on their exact values, even with curves that leave
// the range from 0 to 1 in between.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const EaseCase& c : kEveryEase) {
        EXPECT_NEAR(Evaluate(c.ease, 0.0f), 0.0f, 1e-6f) << c.name;
        EXPECT_NEAR(Evaluate(c.ease, 1.0f), 1.0f, 1e-6f) << c.name;
    }
}

TEST(Ease, InOutCurvesPassTheMiddleAtHalfTime) {
    for (const EaseCase& c : kEveryEase) {
        const std::string name = c.name;
        if (name.starts_with("InOut") || c.ease == Ease::Linear) {
            EXPECT_NEAR(Evaluate(c.ease, 0.5f), 0.5f, 1e-5f) << c.name;
        }
    }
}

TEST(Ease, CurvesHaveTheirTextbookShape) {
    // In curves are plain powers, 0.5 * 0.5 = 0.25 and 0.5 cubed = 0.125; the Out curve is the In
    // curve mirrored, 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InCubic, 0.5f), 0.125f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);                   // pulls back first
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);                  // overshoots, then settles
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutBounce, 1.0f / 2.75f), 1.0f);  // first touch-down
}

TEST(Ease, DefaultIsOutQuadAndProgressIsClamped) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutBack, -1.0f), 0.0f);
    // Without the clamp the square would give 4 here.
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 2.0f), 1.0f);
}

}  // namespace
}  // namespace engine
