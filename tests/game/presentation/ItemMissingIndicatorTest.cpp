/*
 * Checks that the indicator shows an item's sprite exactly while its shelf is active and the stack
 * is empty. It reacts to the stack's events, so the tests look at it right after each change,
 * without a tick.
 */
#include "game/presentation/ItemMissingIndicator.h"

#include <gtest/gtest.h>

#include "game/economy/ItemData.h"
#include "game/world/Item.h"
#include "game/world/ItemStack.h"
#include "tests/game/presentation/OverlayRig.h"

namespace farmshop {
namespace {

using testing::OverlayRig;

class ItemMissingIndicatorTest : public ::testing::Test {
protected:
    ItemMissingIndicatorTest() {
        stack.SetItemData(apple);
        stack.SetMaxItemCount(4);
        indicator = rig.overlays->CreateItemMissingIndicator(stack, apple, shelf.GetTransform());
    }

    bool Shown() const { return indicator->GetGameObject().ActiveSelf(); }

    OverlayRig rig;
    ItemData apple{"apple", "Apple", 5, {}, "sprite_apple"};
    // Members are initialised in the order of declaration: the rig's world must exist before the
    // shelf, and the shelf before its stack.
    engine::GameObject& shelf = rig.world.CreateGameObject("Shelf");
    ItemStack& stack = shelf.AddComponent<ItemStack>();
    ItemMissingIndicator* indicator = nullptr;
};

TEST_F(ItemMissingIndicatorTest, ShowsTheItemSpriteWhileTheShelfIsEmpty) {
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(indicator->GetImage()->SpriteId(), "sprite_apple");
    stack.AddItem(apple, nullptr, 1.0f, nullptr);
    EXPECT_FALSE(Shown());
    // The taken item no longer belongs to the stack, so the test destroys its object itself.
    rig.world.Destroy(stack.TakeAwayTopItem()->GetGameObject());
    EXPECT_TRUE(Shown());
}

TEST_F(ItemMissingIndicatorTest, HidesWhileTheShelfIsInactiveEvenWhenEmpty) {
    shelf.SetActive(false);
    EXPECT_FALSE(Shown());
    shelf.SetActive(true);
    EXPECT_TRUE(Shown());
}

TEST_F(ItemMissingIndicatorTest, StopsListeningWhenDestroyed) {
    rig.world.Destroy(indicator->GetGameObject());
    rig.world.Tick(testing::kFrame);
    // Both subscriptions must go, as either event could otherwise still call the destroyed
    // indicator.
    EXPECT_EQ(stack.StackChangedEvent.SubscriberCount(), 0u);
    EXPECT_EQ(stack.EnabledChangedEvent.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace farmshop
