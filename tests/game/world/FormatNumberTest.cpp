/*
 * Checks a table of integers against the exact text the formatter returns for each, from INT_MIN
 * through zero to INT_MAX.
 */
#include "game/world/FormatNumber.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

namespace farmshop {
namespace {

TEST(FormatNumber, ShortensAmountsForThePriceTag) {
    // 99949 is 99.949 thousand and gives 99.9K, while 99950 is 99.95 and rounds up to 100, which
    // is written without a decimal.
    const struct {
        int num;
        std::string text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {-5, "-5"},
        {-1234, "-1,234"},  // below 1000 is grouped, however large the debt
        {INT_MIN, "-2,147,483,648"},
        {1000, "1K"},
        {1500, "1.5K"},
        {1250, "1.3K"},  // half a tenth rounds up
        {1249, "1.2K"},
        {12000, "12K"},
        {99949, "99.9K"},
        {99950, "100K"},
        {100000, "100K"},
        {250000, "250K"},
        {1234567, "1.2KK"},
        {INT_MAX, "2.1KKK"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.num), c.text) << c.num;
    }
}

}  // namespace
}  // namespace farmshop
