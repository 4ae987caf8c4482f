/*
 * Destroys three worlds in every possible order and checks after each step that World::Current is
 * the latest created one still alive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/World.h"

namespace engine {
namespace {

TEST(World, CurrentIsTheNewestLiveWorldWhateverOrderWorldsDieIn) {
    // Must start sorted: next_permutation returns false after the last ordering, so a sorted start
    // gives all six.
    std::array<std::size_t, 3> order = {0, 1, 2};
    do {
        SCOPED_TRACE(testing::Message()
                     << "destroyed in order " << order[0] << order[1] << order[2]);
        // Also shows that the round before left no world registered.
        ASSERT_FALSE(World::HasCurrent());
        std::array<std::unique_ptr<World>, 3> worlds;
        for (auto& world : worlds) {
            world = std::make_unique<World>();
        }
        for (std::size_t dying : order) {
            worlds[dying].reset();
            // Worlds are stored in creation order, so the first one found from the back is the
            // newest.
            const auto newest = std::find_if(worlds.rbegin(), worlds.rend(),
                                             [](const auto& world) { return world != nullptr; });
            if (newest == worlds.rend()) {
                EXPECT_FALSE(World::HasCurrent());
            } else {
                ASSERT_TRUE(World::HasCurrent());
                EXPECT_EQ(&World::Current(), newest->get());
            }
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

}  // namespace
}  // namespace engine
