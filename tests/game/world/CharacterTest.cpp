/*
 * Checks the pile of items a character carries: picking up, refusing when full, and handing over
 * by type. Items go in through TryStartCarrying and come out through TakeAwayItem, and the fixture
 * records the type reported by the start and stop events. The pile's contents change at the call,
 * while a picked item takes some frames to jump to its place, so tests that look at heights settle
 * the pile first.
 */
#include "game/world/Character.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "game/economy/ItemData.h"
#include "game/world/Item.h"
#include "tests/game/world/TestCharacter.h"

namespace farmshop {
namespace {

constexpr float kOffset = 0.3f;

class CharacterPileTest : public testing::Test {
protected:
    CharacterPileTest() {
        engine::GameObject& body = world.CreateGameObject("Farmer");
        engine::GameObject& back = world.CreateGameObject("Back", &body.GetTransform());
        back.GetTransform().SetLocalPosition({0, 1, -0.4f});
        carryPoint = &back.GetTransform();
        character = &body.AddComponent<TestCharacter>();
        Character::Settings settings;
        // Carried items become children of this point, so their local height is their place in the
        // pile times the offset.
        settings.carriedItemParent = back.GetTransform();
        settings.carriedItemOffset = kOffset;
        character->Configure(settings);
        character->StartCarryEvent.Subscribe(
            [this](const ItemData& type) { picked.push_back(&type); });
        character->StopCarryEvent.Subscribe(
            [this](const ItemData& type) { dropped.push_back(&type); });
    }

    // Does not wait for the jump to land; call Settle before checking positions.
    Item& Pick(const ItemData& type) {
        Item& item = Item::Create(world, type, 1.0f, nullptr);
        EXPECT_TRUE(character->TryStartCarrying(item));
        return item;
    }

    // Long enough for every jump onto the pile to land.
    void Settle() {
        for (int i = 0; i < 5; ++i) {
            world.Tick(0.1f);
        }
    }

    engine::World world;
    ItemData wheat{"wheat", "Wheat", 5};
    ItemData corn{"corn", "Corn", 8};
    ItemData tomato{"tomato", "Tomato", 9};
    engine::Transform* carryPoint = nullptr;
    TestCharacter* character = nullptr;
    std::vector<const ItemData*> picked;
    std::vector<const ItemData*> dropped;
};

TEST_F(CharacterPileTest, PickedItemsStackUpwardsOnTheCarryPoint) {
    Pick(wheat);
    Pick(wheat);
    Item& third = Pick(corn);
    Settle();
    EXPECT_EQ(third.GetTransform().Parent(), carryPoint);
    // The third item has index 2, so it rests at 2 * 0.3 = 0.6 above the carry point.
    EXPECT_NEAR(third.GetTransform().LocalPosition().y, 2 * kOffset, 1e-5f);
    EXPECT_EQ(character->TopCarriedItemData(), &corn);
    EXPECT_EQ(picked, (std::vector<const ItemData*>{&wheat, &wheat, &corn}));
}

TEST_F(CharacterPileTest, FullCharacterRefusesSilently) {
    Pick(wheat);
    Pick(wheat);
    Pick(wheat);
    Item& extra = Item::Create(world, corn, 1.0f, nullptr);
    EXPECT_FALSE(character->TryStartCarrying(extra));
    EXPECT_EQ(character->CarriedItems().size(), 3u);
    // The refusal raises no start event and leaves the item without a parent, so the caller still
    // has it as it was.
    EXPECT_EQ(picked.size(), 3u);
    EXPECT_EQ(extra.GetTransform().Parent(), nullptr);
}

TEST_F(CharacterPileTest, HandingOverTheMiddleItemDropsTheOnesAboveAtOnce) {
    Pick(wheat);
    Item& middle = Pick(corn);
    Item& top = Pick(wheat);
    Settle();
    // Taken before the hand-over, because detaching the item must keep its place in the world
    // although its parent changes.
    const glm::vec3 where = middle.GetTransform().Position();

    EXPECT_EQ(character->TakeAwayItem(corn), &middle);
    EXPECT_EQ(middle.GetTransform().Parent(), nullptr);
    EXPECT_NEAR(glm::distance(middle.GetTransform().Position(), where), 0.0f, 1e-5f);
    // Checked without a tick in between: the item above moves from index 2 to index 1, from 0.6 to
    // 0.3, within the call.
    EXPECT_NEAR(top.GetTransform().LocalPosition().y, kOffset, 1e-5f);
    EXPECT_EQ(dropped, (std::vector<const ItemData*>{&corn}));
    EXPECT_EQ(character->CarriedItems().size(), 2u);
}

TEST_F(CharacterPileTest, HandsOverTheTopmostItemOfTheType) {
    Item& bottom = Pick(wheat);
    Pick(corn);
    Item& top = Pick(wheat);
    EXPECT_EQ(character->TakeAwayItem(wheat), &top);
    // The second wheat lies under the corn, so the search goes down past other types. With no
    // match left the result is null and no stop event is raised, which keeps the count at 2.
    EXPECT_EQ(character->TakeAwayItem(wheat), &bottom);
    EXPECT_EQ(character->TakeAwayItem(wheat), nullptr);
    EXPECT_EQ(character->TakeAwayItem(tomato), nullptr);
    EXPECT_EQ(dropped.size(), 2u);
    EXPECT_EQ(character->CarriedItems().size(), 1u);
}

}  // namespace
}  // namespace farmshop
