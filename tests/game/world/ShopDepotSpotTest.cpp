/*
 * Checks how a depot passes items from the piles of characters standing on it to its shelf. The
 * fixture starts a scene with one apple shelf of capacity 3 and records the id of each deposit.
 * The tests give porters a pile, enter them into the depot and let time run in steps slightly
 * longer than one fill, then read the piles, the shelf's stack and the recorded ids.
 */
#include "game/world/ShopDepotSpot.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/world/ShelfTestScene.h"
#include "tests/game/world/TestCharacter.h"

namespace farmshop {
namespace {

using testing::ShelfTestScene;

class ShopDepotSpotTest : public ::testing::Test {
protected:
    ShopDepotSpotTest() {
        scene.Frames(2);  // past the frames in which a fresh spot ignores characters
        depot.ItemDepositedEvent.Subscribe(
            [this](Character&, const ItemData& item) { deposited.push_back(item.Id()); });
    }

    TestCharacter& Porter(TestCharacterTraits traits = {}) {
        traits.carryCapacity = 5;
        return scene.world.CreateGameObject("Porter").AddComponent<TestCharacter>(traits);
    }

    std::vector<std::string> Pile(const Character& character) const {
        std::vector<std::string> ids;
        for (const auto& item : character.CarriedItems()) {
            ids.push_back(item->GetItemData()->Id());
        }
        return ids;
    }

    // Runs 0.05 s over the 0.25 s fill: one call ends at 0.3 s and two at 0.6 s, before a third
    // fill could end at 0.75 s.
    void Fill() { scene.Seconds(ShelfTestScene::SpotSeconds + 0.05f); }

    // A started scene with one shelf of 3 apples.
    static ShopStorage& StartWithShelf(ShelfTestScene& scene) {
        scene.AddShelf(scene.Apple(), testing::Capacity(3));
        scene.Start();
        return scene.Shelf(0);
    }

    ShelfTestScene scene;
    // Needs scene to be constructed first and in turn feeds depot, so the declaration order of
    // these members matters.
    ShopStorage& shelf = StartWithShelf(scene);
    ShopDepotSpot& depot = scene.DepotOf(shelf);
    std::vector<std::string> deposited;
};

TEST_F(ShopDepotSpotTest, MovesTheTopmostItemTheShelfTakesOnePerFill) {
    TestCharacter& player = Porter(PlayerTraits());
    scene.Give(player, {&scene.Apple(), &scene.Apple(), &scene.Pear()});
    // Kept before the move so that the check below can tell that this very item, not a new one,
    // reached the shelf.
    const Item* upperApple = player.CarriedItems()[1].Get();
    depot.CharacterEnter(player);

    Fill();
    EXPECT_EQ(Pile(player), (std::vector<std::string>{"apple", "pear"}));
    ASSERT_EQ(shelf.GetItemStack()->ItemCount(), 1);
    EXPECT_EQ(shelf.GetItemStack()->Items()[0].Get(), upperApple);

    Fill();
    EXPECT_EQ(Pile(player), (std::vector<std::string>{"pear"}));
    EXPECT_EQ(deposited, (std::vector<std::string>{"apple", "apple"}));

    // Only the pear is left: the depot no longer fills.
    scene.Seconds(1.0f);
    EXPECT_EQ(depot.NormalizedProgress(), 0.0f);
    EXPECT_EQ(Pile(player), (std::vector<std::string>{"pear"}));
    EXPECT_EQ(shelf.GetItemStack()->ItemCount(), 2);
}

TEST_F(ShopDepotSpotTest, EachCharacterThatMayInteractGivesOneItemPerFill) {
    // At 0.8 the worker alone would need 0.25 / 0.8 = 0.3125 s, more than the 0.3 s Fill() runs,
    // so a deposit within one Fill() shows the faster pace of held.
    TestCharacter& worker = Porter(WorkerTraits(0.8f));
    TestCharacter& held = Porter(WorkerTraits(1.0f, false));
    scene.Give(worker, {&scene.Apple(), &scene.Apple()});
    scene.Give(held, {&scene.Apple()});
    depot.CharacterEnter(held);
    depot.CharacterEnter(worker);

    // The held character sets the pace but gives nothing.
    Fill();
    EXPECT_EQ(worker.CarriedItems().size(), 1u);
    EXPECT_EQ(held.CarriedItems().size(), 1u);
    EXPECT_EQ(deposited.size(), 1u);
}

TEST_F(ShopDepotSpotTest, OffersTheShelfStackOnlyForTheShelfType) {
    EXPECT_EQ(depot.Shop(), &shelf);
    EXPECT_EQ(depot.GetItemStack(scene.Apple()), shelf.GetItemStack());
    EXPECT_EQ(depot.GetItemStack(scene.Pear()), nullptr);
    EXPECT_TRUE(depot.CanAddItem(scene.Apple()));
    EXPECT_FALSE(depot.CanAddItem(scene.Pear()));
    // The third apple reaches the capacity, so now even the right type is refused.
    scene.Fill(shelf, 3);
    EXPECT_FALSE(depot.CanAddItem(scene.Apple()));
    EXPECT_FALSE(depot.ShowInteractionCircle());
}

}  // namespace
}  // namespace farmshop
