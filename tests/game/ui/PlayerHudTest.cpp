#include "game/ui/PlayerHud.h"

#include <gtest/gtest.h>

#include "game/economy/Balance.h"

namespace farmshop {
namespace {

TEST(PlayerHud, XPShareIsTheShareOfTheCurrentLevelsStep) {
    Balance balance;
    balance.LevelUpXPRequiered = {25, 60};
    struct Case {
        int level;
        int xp;
        float share;
    };
    const Case cases[] = {{1, 0, 0.0f},  {1, 10, 0.4f}, {2, 30, 0.5f},
                          {2, 90, 1.0f}, {3, 5, 1.0f},  {0, 5, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(PlayerHud::XPShare(balance, c.level, c.xp), c.share)
            << "level " << c.level << ", xp " << c.xp;
    }
    EXPECT_EQ(PlayerHud::LevelText(2, balance.TopLevel()), "2");
    EXPECT_EQ(PlayerHud::LevelText(3, balance.TopLevel()), "MAX");
}

}  // namespace
}  // namespace farmshop
