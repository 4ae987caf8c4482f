/*
 * Lets characters stand on an apple storage and checks what each fill of the spot puts in their
 * hands. The fixture starts a shelf scene with one storage, waits until the spot accepts
 * characters and counts its fills. Tests then enter porters of chosen capacity and let time run.
 */
#include "game/world/StorageSpot.h"

#include <gtest/gtest.h>

#include "tests/game/world/ShelfTestScene.h"
#include "tests/game/world/TestCharacter.h"

namespace farmshop {
namespace {

using testing::ShelfTestScene;

class StorageSpotTest : public ::testing::Test {
protected:
    StorageSpotTest() {
        scene.Frames(2);  // past the frames in which a fresh spot ignores characters
        storage.InteractedEvent.Subscribe([this](InteractiveSpot&) { ++fills; });
    }

    TestCharacter& Porter(int capacity) {
        TestCharacterTraits traits;
        traits.carryCapacity = capacity;
        return scene.world.CreateGameObject("Porter").AddComponent<TestCharacter>(traits);
    }

    int ItemsInWorld() const {
        return static_cast<int>(scene.world.FindObjectsByType<Item>().size());
    }

    // A started scene with one apple storage.
    static StorageSpot& StartWithStorage(ShelfTestScene& scene) {
        scene.AddStorage(scene.Apple(), {-6.0f, 0.0f, 4.0f});
        scene.Start();
        return scene.Storage(0);
    }

    ShelfTestScene scene;
    // Initialized from the scene, so it must stay declared after it.
    StorageSpot& storage = StartWithStorage(scene);
    int fills = 0;
};

TEST_F(StorageSpotTest, HandsOneFreshItemPerFillToEachCharacterThatCanCarryOneMore) {
    TestCharacter& full = Porter(1);
    scene.Give(full, {&scene.Pear()});
    TestCharacter& free = Porter(3);
    storage.CharacterEnter(full);
    storage.CharacterEnter(free);

    // The extra 0.05 s carries the clock just past one fill, well short of a second.
    scene.Seconds(ShelfTestScene::SpotSeconds + 0.05f);

    EXPECT_EQ(fills, 1);
    ASSERT_EQ(free.CarriedItems().size(), 1u);
    EXPECT_EQ(free.CarriedItems()[0]->GetItemData(), &scene.Apple());
    EXPECT_EQ(full.CarriedItems().size(), 1u);
    EXPECT_EQ(ItemsInWorld(), 2);  // nothing left lying at the spot

    scene.Seconds(2 * ShelfTestScene::SpotSeconds);
    EXPECT_EQ(free.CarriedItems().size(), 3u);
    // Two more fills bring the free porter to its capacity of 3; with the full porter's pear that
    // makes 4 items.
    EXPECT_EQ(ItemsInWorld(), 4);
}

TEST_F(StorageSpotTest, StandsStillWhileNobodyThereCanCarryMore) {
    TestCharacter& full = Porter(1);
    scene.Give(full, {&scene.Apple()});
    storage.CharacterEnter(full);

    scene.Seconds(1.0f);

    EXPECT_EQ(fills, 0);
    // Progress is exactly 0, so the spot has not even begun to fill, rather than filling and
    // handing out nothing.
    EXPECT_EQ(storage.NormalizedProgress(), 0.0f);
}

TEST_F(StorageSpotTest, ItemsCarryTheEarningsBonusOfTheShopAboveTheSpot) {
    scene.balance->PlayerEarningIncremental = 0.1f;
    scene.shop->IncreaseUpgrade(StatIncreaseType::EarningMultiplyer);
    scene.shop->IncreaseUpgrade(StatIncreaseType::EarningMultiplyer);
    TestCharacter& porter = Porter(3);
    storage.CharacterEnter(porter);

    scene.Seconds(ShelfTestScene::SpotSeconds + 0.05f);

    ASSERT_EQ(porter.CarriedItems().size(), 1u);
    // Two upgrades of 0.1 add up to 0.2. The item carries the bonus alone, not a factor of 1.2.
    EXPECT_FLOAT_EQ(porter.CarriedItems()[0]->ValueMultiplier(), 0.2f);
}

}  // namespace
}  // namespace farmshop
