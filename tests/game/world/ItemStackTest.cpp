/*
 * Exercises a stack of items from placing them to saving them: where its slots lie, what it
 * accepts, the order in which it gives items back and the events it raises. The fixture builds one
 * small world with a configured shelf stack, and its subscriptions write words into a shared list,
 * so a test can check both the state and the order of the notifications. Restore tests make fresh
 * stacks, so nothing is left over from another case. Time passes just where a test ticks the
 * world.
 */
#include "game/world/ItemStack.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/economy/ItemData.h"
#include "game/save/RecordRepairs.h"
#include "game/world/Character.h"
#include "game/world/Item.h"

namespace farmshop {
namespace {

// The three distances differ, so a layout that swaps two axes gives a wrong coordinate instead of
// passing by chance.
constexpr float kColumnDistance = 1.0f;
constexpr float kRowDistance = 2.0f;
constexpr float kHeightDistance = 0.5f;

// Carries up to `capacity` items, interacts always.
class Porter : public Character {
public:
    bool CanInteract() const override { return true; }
    int CarryCapacity() const override { return capacity; }
    // Left open to change so that one test can have the same porter first refuse an item (0) and
    // then take one (1).
    int capacity = 10;
};

// Compares axis by axis, so a failure tells which coordinate is off; the tolerance absorbs
// rounding in the transform arithmetic.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A shelf stack of 3 columns and 2 rows without anchors, holding up to 10 items of any type.
class ItemStackTest : public testing::Test {
protected:
    ItemStackTest() {
        ItemStack::Settings settings;
        settings.grid = {3, 2, kColumnDistance, kRowDistance, kHeightDistance};
        settings.itemParent = itemParent.GetTransform();
        stack.Configure(std::move(settings));
        // A layer of the 3 by 2 grid has 6 slots, so 10 items fill one layer and begin a second.
        stack.SetMaxItemCount(10);
        // Both handlers append to the same list, which is what makes the order of the two kinds of
        // event visible to a test.
        stack.StackChangedEvent.Subscribe([this](ItemStack&) { events.push_back("changed"); });
        stack.ItemDepositedByCharacterEvent.Subscribe(
            [this](ItemStack&, Character&) { events.push_back("deposited"); });
    }

    // Runs the world in steps of 0.05 s; 0.4 s becomes 8 ticks. The loop stops at 1e-6 and not at
    // 0, because the rounding left by repeated subtraction could otherwise add one more tick.
    void Seconds(float seconds) {
        for (float left = seconds; left > 1e-6f; left -= 0.05f) {
            world.Tick(0.05f);
        }
    }

    // Must stay above the references below: members are initialised in declaration order, and
    // those are built from this world.
    engine::World world;
    ItemData apple{"apple", "Apple", 5};
    ItemData pear{"pear", "Pear", 7};
    engine::GameObject& shelf = world.CreateGameObject("Shelf");
    engine::GameObject& itemParent = world.CreateGameObject("Items", &shelf.GetTransform());
    ItemStack& stack = shelf.AddComponent<ItemStack>();
    Porter& porter = world.CreateGameObject("Porter").AddComponent<Porter>();
    std::vector<std::string> events;
};

TEST_F(ItemStackTest, GridFillsColumnsThenRowsThenLayersCentredOnTheParent) {
    struct Case {
        int index;
        glm::vec3 expected;
    };
    // Index 13 shows all three steps: two full layers use up 12 slots, which gives the height 2 *
    // 0.5 = 1, and the remaining 1 is the middle column of the first row, at x 0 and z -1. With
    // three columns the middle one lies on the parent, while two rows lie half a row distance to
    // either side.
    const std::vector<Case> cases = {
        {0, {-kColumnDistance, 0.0f, -0.5f * kRowDistance}},
        {1, {0.0f, 0.0f, -0.5f * kRowDistance}},
        {2, {kColumnDistance, 0.0f, -0.5f * kRowDistance}},
        {3, {-kColumnDistance, 0.0f, 0.5f * kRowDistance}},
        {5, {kColumnDistance, 0.0f, 0.5f * kRowDistance}},
        {6, {-kColumnDistance, kHeightDistance, -0.5f * kRowDistance}},
        {13, {0.0f, 2.0f * kHeightDistance, -0.5f * kRowDistance}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ExpectNear(stack.GetPosition(c.index), c.expected);
    }
}

TEST_F(ItemStackTest, AnchorSlotsAreLocalToTheItemParentAndTheGridTakesOverBeyondThem) {
    // Moves the parent away from the shelf, so that world positions and positions local to the
    // parent are no longer the same numbers.
    itemParent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    std::vector<engine::Ref<engine::Transform>> anchors;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& anchor = world.CreateGameObject("Anchor", &shelf.GetTransform());
        anchor.GetTransform().SetPosition({10.0f + static_cast<float>(i), 1.0f, 3.0f});
        anchors.emplace_back(anchor.GetTransform());
    }
    // Six items go in before the four anchors exist, which leaves two of them without an anchor
    // later.
    for (int i = 0; i < 6; ++i) {
        stack.AddItem(apple, nullptr, 1.0f, nullptr);
    }
    stack.SetItemAnchors(anchors);

    EXPECT_TRUE(stack.UsesAnchors());
    // The number of anchors replaces the earlier limit of 10, yet the two items above the new
    // limit are kept.
    EXPECT_EQ(stack.MaxItemCount(), 4);
    EXPECT_EQ(stack.ItemCount(), 6);
    // Anchor 2 stands at x 12 in the world; less the parent's 10 this gives the local x of 2.
    ExpectNear(stack.GetPosition(2), {2.0f, 1.0f, 3.0f});
    ExpectNear(stack.Items()[2]->GetTransform().LocalPosition(), {2.0f, 1.0f, 3.0f});
    ExpectNear(stack.Items()[5]->GetTransform().LocalPosition(), stack.GetPosition(5));
    // The grid counts from the bottom item and not from the first one past the anchors: index 5 is
    // the third column of the second row, just as in a stack without anchors.
    ExpectNear(stack.GetPosition(5), {kColumnDistance, 0.0f, 0.5f * kRowDistance});
}

TEST_F(ItemStackTest, AnchorsInTheSettingsSetTheCapacityAndTheirSlots) {
    engine::GameObject& anchored = world.CreateGameObject("Anchored");
    engine::GameObject& anchor = world.CreateGameObject("Anchor", &anchored.GetTransform());
    anchor.GetTransform().SetPosition({0.0f, 1.0f, 2.0f});
    ItemStack& configured = anchored.AddComponent<ItemStack>();
    // Neither a parent for the items nor a maximum count is given, so the capacity of 1 checked
    // below comes from the single anchor.
    configured.Configure({.itemAnchors = {anchor.GetTransform()}});

    EXPECT_TRUE(configured.UsesAnchors());
    EXPECT_EQ(configured.MaxItemCount(), 1);
    ExpectNear(configured.GetPosition(0), {0.0f, 1.0f, 2.0f});
}

TEST_F(ItemStackTest, CapacityTestRefusesEmptyTypeFullStackAndOtherTypes) {
    EXPECT_FALSE(stack.CanAddItem(nullptr));
    EXPECT_TRUE(stack.CanAddItem(&pear)) << "an untyped stack takes any type";

    // Giving the stack a type narrows what it takes; the pear accepted a moment ago is now
    // refused.
    stack.SetItemData(apple);
    EXPECT_TRUE(stack.CanAddItem(&apple));
    EXPECT_FALSE(stack.CanAddItem(&pear));

    stack.SetMaxItemCount(1);
    // The type still matches here, so the refusal that follows can come from nothing but the full
    // stack.
    stack.AddItem(apple, nullptr, 1.0f, nullptr);
    EXPECT_FALSE(stack.CanAddItem(&apple));
}

TEST_F(ItemStackTest, TakesItemsAwayTopFirstAndRaisesChangeBeforeDeposit) {
    // Only this first item names a character, and so only it adds "deposited", after its own
    // "changed".
    stack.AddItem(apple, &porter, 1.0f, nullptr);
    stack.AddItem(apple, nullptr, 2.0f, nullptr);
    stack.AddItem(pear, nullptr, 3.0f, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "deposited", "changed", "changed"}));
    ExpectNear(stack.Items()[1]->GetTransform().LocalPosition(), stack.GetPosition(1));

    events.clear();
    std::vector<float> taken;
    // A null result from the empty stack ends the loop. The different multipliers identify the
    // items, so 3, 2, 1 proves that the last one added leaves first.
    while (Item* item = stack.TakeAwayTopItem()) {
        taken.push_back(item->ValueMultiplier());
    }
    EXPECT_EQ(taken, (std::vector<float>{3.0f, 2.0f, 1.0f}));
    EXPECT_EQ(stack.ItemCount(), 0);
    EXPECT_EQ(events.size(), 3u) << "the empty stack answers without an event";
}

TEST_F(ItemStackTest, AnItemAddedFromAnOriginJumpsOntoItsSlot) {
    engine::GameObject& hand = world.CreateGameObject("Hand");
    hand.GetTransform().SetPosition({0.0f, 3.0f, -5.0f});
    stack.AddItem(apple, nullptr, 1.0f, &hand.GetTransform());
    const engine::Transform& item = stack.Items()[0]->GetTransform();
    EXPECT_EQ(item.Parent(), &itemParent.GetTransform());
    // No tick has run yet: the item already hangs under the parent but still stands at the hand,
    // which shows that the jump starts from the origin passed in.
    ExpectNear(item.Position(), {0.0f, 3.0f, -5.0f});

    // Eight ticks are enough for the jump to end, with the item exactly on its slot and at full
    // size.
    Seconds(0.4f);
    ExpectNear(item.LocalPosition(), stack.GetPosition(0));
    ExpectNear(item.LocalScale(), glm::vec3(1.0f));
}

TEST_F(ItemStackTest, CollectingHandsTheTopItemOnlyToACharacterThatTakesIt) {
    EXPECT_FALSE(stack.TryCollect(porter));
    stack.AddItem(apple, nullptr, 1.0f, nullptr);
    stack.AddItem(pear, nullptr, 1.0f, nullptr);

    // A porter without room makes the attempt fail with no trace: both items stay and no event is
    // raised, not even a removal followed by a return.
    porter.capacity = 0;
    events.clear();
    EXPECT_FALSE(stack.TryCollect(porter));
    EXPECT_EQ(stack.ItemCount(), 2);
    EXPECT_TRUE(events.empty());

    porter.capacity = 1;
    EXPECT_TRUE(stack.TryCollect(porter));
    EXPECT_EQ(stack.ItemCount(), 1);
    // The pear was added last, so it is the one handed over.
    EXPECT_EQ(porter.TopCarriedItemData(), &pear);
    EXPECT_EQ(events, std::vector<std::string>{"changed"});
}

TEST_F(ItemStackTest, SavesTypeIdsAndMultipliersThatRestoreUnchanged) {
    stack.AddItem(apple, nullptr, 1.25f, nullptr);
    // A multiplier of zero is a valid value and has to come back as 0, not as the default of 1
    // that stands in for a missing one.
    stack.AddItem(apple, nullptr, 0.0f, nullptr);
    DataContainer saved = stack.Serialize();
    EXPECT_EQ(saved.GetList<std::string>("Items"), (std::vector<std::string>{"apple", "apple"}));

    ItemStack& restored = world.CreateGameObject("Restored").AddComponent<ItemStack>();
    restored.SetMaxItemCount(10);
    RecordRepairs repairs("shelf");
    engine::LogCapture log;
    // Passes through the text form as well, so the test covers what a save string keeps and not
    // just the container in memory.
    restored.Deserialize(DataContainer::FromString(DataContainer::ToString(saved)), apple, repairs);
    repairs.Report();
    ASSERT_EQ(restored.ItemCount(), 2);
    EXPECT_EQ(restored.Items()[0]->GetItemData(), &apple);
    EXPECT_EQ(restored.Items()[0]->ValueMultiplier(), 1.25f);
    EXPECT_EQ(restored.Items()[1]->ValueMultiplier(), 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

// One saved record and what should come of it. An id and a multiplier belong together by their
// position in the two lists.
struct StackRecordCase {
    const char* name;
    std::vector<std::string> ids;
    std::vector<float> multipliers;
    std::vector<float> restored;  // the multipliers of the items kept, bottom first
    bool warned;
};

// Restored into the fixture's stack of 10 apples: what is kept, with one warning for anything
// dropped or replaced.
TEST_F(ItemStackTest, RestoreKeepsOnlyItemsOfItsTypeWithinCapacityAndFiniteMultipliers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // In the mixed case the apple is second in the record and keeps the second multiplier, 4;
    // dropped entries do not shift the pairing. A multiplier that is missing or not finite becomes
    // 1, so {2} for three apples gives 2, 1, 1. Of 100,000 saved apples the first 10 fill the
    // stack.
    const StackRecordCase cases[] = {
        {"empty", {}, {}, {}, false},
        {"short multiplier list", {"apple", "apple", "apple"}, {2.0f}, {2.0f, 1.0f, 1.0f}, true},
        {"other and unknown types",
         {"pear", "apple", "gold", ""},
         {3.0f, 4.0f, 5.0f, 6.0f},
         {4.0f},
         true},
        {"not a number", {"apple", "apple", "apple"}, {nan, inf, -inf}, {1.0f, 1.0f, 1.0f}, true},
        {"beyond capacity", std::vector<std::string>(100'000, "apple"),
         std::vector<float>(100'000, 2.0f), std::vector<float>(10, 2.0f), true},
    };
    for (const StackRecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        ItemStack& restored = world.CreateGameObject(c.name).AddComponent<ItemStack>();
        restored.SetMaxItemCount(10);
        DataContainer record;
        record.SetList("Items", c.ids);
        record.SetList("ItemValueMultipliers", c.multipliers);
        RecordRepairs repairs("shelf");
        // Made anew for each case, so the count below holds just this record's messages.
        engine::LogCapture log;
        restored.Deserialize(record, apple, repairs);
        repairs.Report();

        std::vector<float> multipliers;
        for (const engine::Ref<Item>& item : restored.Items()) {
            EXPECT_EQ(item->GetItemData(), &apple);
            multipliers.push_back(item->ValueMultiplier());
        }
        EXPECT_EQ(multipliers, c.restored);
        // However many entries were dropped or replaced, the repairs are reported together as one
        // warning, even for the 99,990 apples beyond the capacity.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warned ? 1u : 0u);
    }
}

TEST_F(ItemStackTest, ReportsActivationChanges) {
    int changes = 0;
    const auto id = stack.EnabledChangedEvent.Subscribe([&changes](ItemStack&) { ++changes; });
    shelf.SetActive(false);
    shelf.SetActive(true);
    EXPECT_EQ(changes, 2);
    // The handler refers to a local counter that ends with this test body, while the stack lives
    // on until the fixture is destroyed.
    stack.EnabledChangedEvent.Unsubscribe(id);
}

}  // namespace
}  // namespace farmshop
