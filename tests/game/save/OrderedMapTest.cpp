/*
 * Checks that OrderedMap finds values by key while keeping its entries in insertion order, at
 * sizes on both sides of the switch to the hash index. The parameterized tests fill a map with
 * generated keys and compare its iteration order with an expected key list. The plain tests cover
 * copying and equality.
 */
#include "game/save/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace farmshop {
namespace {

std::vector<std::string> Keys(const OrderedMap<int>& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map) {
        keys.push_back(entry.first);
    }
    return keys;
}

// Sizes on both sides of the switch from linear search to the hash index.
class OrderedMapSizes : public testing::TestWithParam<int> {};

TEST_P(OrderedMapSizes, FindsEveryKeyAndKeepsInsertionOrder) {
    OrderedMap<int> map;
    std::vector<std::string> expected;
    // Keys go in from the highest number down, so for 17 entries the order is key16 to key0 and a
    // map that sorted its keys would fail.
    for (int i = GetParam() - 1; i >= 0; --i) {
        expected.push_back("key" + std::to_string(i));
        map.Set(expected.back(), i);
    }
    ASSERT_EQ(map.size(), expected.size());
    EXPECT_EQ(Keys(map), expected);
    for (int i = 0; i < GetParam(); ++i) {
        const int* value = map.Find("key" + std::to_string(i));
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(*value, i);
    }
    EXPECT_EQ(map.Find("missing"), nullptr);
}

TEST_P(OrderedMapSizes, ReplacingAValueKeepsItsPosition) {
    OrderedMap<int> map;
    for (int i = 0; i < GetParam(); ++i) {
        map.Set("key" + std::to_string(i), i);
    }
    std::vector<std::string> keysBefore = Keys(map);
    map.Set("key0", -1);
    // TryAdd refuses an existing key and leaves its value alone, so key0 still holds -1 below.
    EXPECT_FALSE(map.TryAdd("key0", -2));
    EXPECT_TRUE(map.TryAdd("new", 7));
    keysBefore.push_back("new");
    EXPECT_EQ(Keys(map), keysBefore);
    EXPECT_EQ(*map.Find("key0"), -1);
    EXPECT_EQ(map.At(0).second, -1);
}

INSTANTIATE_TEST_SUITE_P(, OrderedMapSizes, testing::Values(1, 16, 17, 33, 1000));

TEST(OrderedMap, CopiesKeepAWorkingIndex) {
    OrderedMap<int> map;
    for (int i = 0; i < 100; ++i) {
        map.Set("key" + std::to_string(i), i);
    }
    OrderedMap<int> copy = map;
    // Writing to the copy must not reach the source: key50 becomes 0 here and stays 50 there.
    copy.Set("key50", 0);
    copy.Set("extra", 1);
    EXPECT_EQ(*copy.Find("key99"), 99);
    EXPECT_EQ(*copy.Find("extra"), 1);
    EXPECT_EQ(*map.Find("key50"), 50);
    EXPECT_FALSE(map.Contains("extra"));
}

TEST(OrderedMap, ComparesEntriesInOrder) {
    EXPECT_EQ((OrderedMap<int>{{"a", 1}, {"b", 2}}), (OrderedMap<int>{{"a", 1}, {"b", 2}}));
    // The same pairs in another order make a different map.
    EXPECT_NE((OrderedMap<int>{{"a", 1}, {"b", 2}}), (OrderedMap<int>{{"b", 2}, {"a", 1}}));
}

}  // namespace
}  // namespace farmshop
