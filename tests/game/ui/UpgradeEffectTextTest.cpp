/*
 * Checks the wording of an upgrade's effect. Each amount comes from the matching field of a
 * Balance, shown as a plain number for speed and carry and as a whole percentage for earnings,
 * while the worker line expects +1 although no field is set for it here.
 */
#include "game/ui/UpgradeEffectText.h"

#include <vector>

#include <gtest/gtest.h>

#include "game/economy/Balance.h"

namespace farmshop {
namespace {

TEST(UpgradeEffectText, SaysEachLinesStepFromTheBalance) {
    Balance balance;
    balance.PlayerSpeedIncremental = 0.4f;
    balance.PlayerCapacityIncremental = 2;
    balance.PlayerEarningIncremental = 0.1f;  // a float a hair above a tenth
    balance.HiresSpeedIncremental = 0.25f;
    balance.HiresCapacityIncremental = 3;
    struct Case {
        StatIncreaseType type;
        const char* text;
    };
    const std::vector<Case> cases = {
        {StatIncreaseType::MoveSpeed, "+0.4 speed"},
        {StatIncreaseType::CarryCapacity, "+2 carry"},
        {StatIncreaseType::EarningMultiplyer, "+10% earnings"},
        {StatIncreaseType::HiredMoveSpeed, "+0.25 staff speed"},
        {StatIncreaseType::HiredCapacity, "+3 staff carry"},
        {StatIncreaseType::HiredAmount, "+1 worker"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpgradeEffectText(c.type, balance), c.text);
    }
    balance.PlayerSpeedIncremental = 1.0f;
    // 0.125 is exact in binary, so this is a true 12.5 percent, and the expected 13 pins halves
    // rounding up instead of being cut off or rounded to the even 12.
    balance.PlayerEarningIncremental = 0.125f;
    EXPECT_EQ(UpgradeEffectText(StatIncreaseType::MoveSpeed, balance), "+1 speed");
    EXPECT_EQ(UpgradeEffectText(StatIncreaseType::EarningMultiplyer, balance), "+13% earnings");
}

}  // namespace
}  // namespace farmshop
