/*
 * Follows a shelf through calling customers, saving and restoring, showing that it is full,
 * finding its depot and baking its paths. Each test builds its own scene, adds shelves, starts it
 * and then changes the stack, which is what sets the customer calls going. Calls are delayed, so
 * the timing tests check shortly before and shortly after the expected moment. Where a test needs
 * other settings it configures the started shelf again, keeping its stack and shop.
 */
#include "game/world/ShopStorage.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/world/ShelfTestScene.h"

namespace farmshop {
namespace {

using testing::At;
using testing::Capacity;
using testing::ShelfPlan;
using testing::ShelfTestScene;

int CustomersInWorld(const engine::World& world) {
    // Searches the whole world and not the shelf's list, so a customer created but never listed is
    // counted too.
    return static_cast<int>(world.FindObjectsByType<Customer>().size());
}

DataContainer ShelfRecord(int items, bool customersUnlocked) {
    // Zero items give an empty list under the key, which is a different record from one without
    // the key.
    std::vector<std::string> ids(static_cast<std::size_t>(items), "apple");
    DataContainer stack;
    stack.SetList(ItemStack::ItemsKey, ids);
    DataContainer record;
    record.Set(ShopStorage::ItemStackKey, stack);
    record.Set(ShopStorage::CustomersUnlockedKey, customersUnlocked);
    return record;
}

// The least a shelf of the scene is configured again with, to change one of its settings: its
// records, its stack and its shop.
ShopStorage::Settings BareSettings(const ShelfTestScene& scene, const ShopStorage& shelf) {
    ShopStorage::Settings settings;
    // This id turns up in the shelf's log messages, which lets a test match the full text.
    settings.element.id = "bare";
    settings.itemData = shelf.GetItemData();
    settings.storageData = shelf.GetStorageData();
    // Hands over the stack the shelf already has, so its contents and whoever refers to it stay
    // valid across the new configuration.
    settings.itemStack = *shelf.GetItemStack();
    settings.shop = *scene.shop;
    return settings;
}

TEST(ShopStorage, CallsOneCustomerAboutASecondAfterItsFirstItemAndNoMoreWhileItIsOnItsWay) {
    ShelfTestScene scene;
    scene.AddShelf(scene.Apple());
    scene.Start();
    ShopStorage& shelf = scene.Shelf(0);

    scene.Fill(shelf, 1);
    // Together with the 0.2 s below this brackets the delay: nobody at 0.9 s, one customer by 1.1
    // s.
    scene.Seconds(0.9f);
    EXPECT_EQ(CustomersInWorld(scene.world), 0);
    scene.Seconds(0.2f);
    ASSERT_EQ(shelf.BuyingNpcs().size(), 1u);
    Customer* customer = shelf.CurrentCustomer();
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(shelf.BuyingNpcs().front().Get(), customer);
    EXPECT_EQ(scene.shop->BuyingNpcs().size(), 1u);
    EXPECT_EQ(customer->Shop(), &shelf);
    EXPECT_EQ(&customer->GetTransform().Parent()->GetGameObject(), &shelf.GetGameObject());
    // Created at the street end of the shop's enter path; it has walked a few frames since.
    EXPECT_LT(customer->GetTransform().Position().z, -ShelfTestScene::StreetLength + 1.0f);

    scene.Fill(shelf, 3);
    // Twice the calling delay, yet far less than the customer needs for the street, so a second
    // call would have had time to show.
    scene.Seconds(2.0f);
    EXPECT_EQ(CustomersInWorld(scene.world), 1);
    EXPECT_EQ(shelf.BuyingNpcs().size(), 1u);
}

TEST(ShopStorage, CallsTheNextCustomerDelayBetweenClientsAfterOneLeavesWhileItemsRemain) {
    struct Case {
        const char* name;
        int itemsLeft;
        bool nextCustomer;
    };
    for (const Case& c : {Case{"items remain", 2, true}, Case{"shelf emptied", 0, false}}) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so no customer or pending call carries over from the one
        // before.
        ShelfTestScene scene;
        ShelfPlan plan;
        plan.delayBetweenClients = 3.0f;
        scene.AddShelf(scene.Apple(), plan);
        scene.Start();
        ShopStorage& shelf = scene.Shelf(0);
        scene.Fill(shelf, 2);
        scene.Seconds(1.1f);
        // Both stack changes ask: the first call sends the customer, the second finds it listed.
        ASSERT_EQ(shelf.BuyingNpcs().size(), 1u);
        Customer* first = shelf.BuyingNpcs().front().Get();
        // Removes 2 - itemsLeft items: none when items remain, both when the shelf is to be
        // emptied.
        for (int i = c.itemsLeft; i < 2; ++i) {
            shelf.GetItemStack()->TakeAwayTopItem();
        }
        // Takes scheduled by those removals find the customer still listed.
        scene.Seconds(1.1f);

        // Takes the customer off the shelf, which starts the wait for the next one.
        shelf.Respawn(*first);
        EXPECT_EQ(shelf.CurrentCustomer(), nullptr);
        EXPECT_TRUE(shelf.BuyingNpcs().empty());
        // Stops 0.1 s short of the 3 s delay; the 0.2 s that follows carries the time to 3.1 s.
        scene.Seconds(2.9f);
        EXPECT_TRUE(shelf.BuyingNpcs().empty());
        scene.Seconds(0.2f);
        ASSERT_EQ(shelf.BuyingNpcs().size(), c.nextCustomer ? 1u : 0u);
        if (c.nextCustomer) {
            EXPECT_NE(shelf.CurrentCustomer(), first);
        }
    }
}

TEST(ShopStorage, RestoredCapacityIsTheStorageCapacityWhateverTheAnchorCount) {
    ShelfTestScene scene;
    scene.AddShelf(scene.Apple(), Capacity(6));
    scene.Start();
    ShopStorage& shelf = scene.Shelf(0);
    // The builder's shelves have no anchors: this one is given eight, more than it holds.
    engine::GameObject& anchors = scene.world.CreateGameObject("Anchors", &shelf.GetTransform());
    for (int i = 0; i < 8; ++i) {
        scene.world.CreateGameObject("Anchor", &anchors.GetTransform());
    }
    ShopStorage::Settings settings = BareSettings(scene, shelf);
    settings.itemAnchorParent = anchors.GetTransform();
    // Comes before Deserialize() so that the restored items are laid out with the anchors in
    // place.
    shelf.Configure(std::move(settings));

    shelf.Deserialize(ShelfRecord(5, false));

    ItemStack& stack = *shelf.GetItemStack();
    EXPECT_EQ(stack.ItemCount(), 5);
    EXPECT_EQ(stack.MaxItemCount(), 6);
    EXPECT_EQ(stack.GetItemData(), &scene.Apple());
    EXPECT_TRUE(stack.UsesAnchors());
    EXPECT_TRUE(stack.CanAddItem(&scene.Apple()));
    EXPECT_FALSE(stack.CanAddItem(&scene.Pear()));
    // The sixth item fills the shelf although two of the eight anchors are still free, so capacity
    // and not anchors sets the limit.
    scene.Fill(shelf, 1);
    EXPECT_FALSE(stack.CanAddItem(&scene.Apple()));
}

TEST(ShopStorage, SaveRecordRoundTripsItsItemsAndCustomerFlag) {
    DataContainer saved;
    {
        ShelfTestScene scene;
        scene.AddShelf(scene.Apple());
        scene.Start();
        ShopStorage& shelf = scene.Shelf(0);
        // Switches the customer flag on through a record, with no items in it, so the three added
        // next are the whole stock.
        shelf.Deserialize(ShelfRecord(0, true));
        scene.Fill(shelf, 3);
        saved = shelf.Serialize();
    }
    EXPECT_TRUE(saved.Get("IsUnlocked", false));

    // The first scene ended with its block, so saved is the only thing that links the two.
    ShelfTestScene scene;
    scene.AddShelf(scene.Apple());
    // A second shelf for the older record, so it starts without anything restored from saved.
    scene.AddShelf(scene.Apple());
    scene.Start();
    ShopStorage& shelf = scene.Shelf(0);
    ShopStorage& other = scene.Shelf(1);
    shelf.Deserialize(saved);
    EXPECT_EQ(shelf.GetItemStack()->ItemCount(), 3);
    EXPECT_TRUE(shelf.CustomersUnlocked());

    // An older record without the shelf's own keys restores an empty shelf.
    DataContainer older;
    older.Set("IsUnlocked", true);
    other.Deserialize(older);
    EXPECT_EQ(other.GetItemStack()->ItemCount(), 0);
    EXPECT_FALSE(other.CustomersUnlocked());
}

TEST(ShopStorage, UnlocksOnRestoreUnlessItsStorageStartsLocked) {
    for (bool startsLocked : {false, true}) {
        SCOPED_TRACE(startsLocked);
        ShelfTestScene scene;
        ShelfPlan plan;
        plan.startsLocked = startsLocked;
        scene.AddShelf(scene.Apple(), plan);
        scene.Start();
        ShopStorage& shelf = scene.Shelf(0);
        // Unlocking, serving customers and being shown go together: a shelf that starts locked has
        // none of the three after the restore.
        EXPECT_EQ(shelf.IsUnlocked(), !startsLocked);
        EXPECT_EQ(shelf.AvailableToCustomers(), !startsLocked);
        EXPECT_EQ(shelf.GetGameObject().ActiveSelf(), !startsLocked);
    }
}

TEST(ShopStorage, ShowsTheMaxIndicatorExactlyWhileFull) {
    ShelfTestScene scene;
    scene.AddShelf(scene.Apple(), Capacity(3));
    scene.Start();
    ShopStorage& shelf = scene.Shelf(0);
    engine::GameObject* indicator = &scene.PartOf(shelf, "Max");
    EXPECT_FALSE(indicator->ActiveSelf());

    scene.Fill(shelf, 2);
    EXPECT_FALSE(indicator->ActiveSelf());
    scene.Fill(shelf, 1);
    EXPECT_TRUE(indicator->ActiveSelf());
    // Two of three items are left, so the indicator has to go off again and not just come on once.
    shelf.GetItemStack()->TakeAwayTopItem();
    EXPECT_FALSE(indicator->ActiveSelf());
}

TEST(ShopStorage, TakesTheNearestDepotOfTheMapTheFirstOnATie) {
    ShelfTestScene scene;
    ShelfPlan first = At({0.0f, 0.0f, 0.0f});
    // Depot offsets are relative to their shelf: this depot stands at z = 2, and the second one, 3
    // from a shelf at z = 5, at z = 8.
    first.depotOffset = {0.0f, 0.0f, 2.0f};
    scene.AddShelf(scene.Apple(), first);
    ShelfPlan second = At({0.0f, 0.0f, 5.0f});
    second.depotOffset = {0.0f, 0.0f, 3.0f};
    scene.AddShelf(scene.Pear(), second);
    scene.Start();
    ShopStorage& shelf = scene.Shelf(0);
    ShopStorage& tied = scene.Shelf(1);
    ShopDepotSpot& near = scene.DepotOf(shelf);

    // Its own depot 2 units away, the other shelf's 8.
    EXPECT_EQ(shelf.ClosestDepotSpot(), &near);
    // 3 units from both: the one found first in the map wins.
    EXPECT_EQ(tied.ClosestDepotSpot(), &near);
    EXPECT_NE(tied.ClosestDepotSpot(), &scene.DepotOf(tied));
}

TEST(ShopStorage, BakesTheShopPathsAndItsOwnWithTwentySegments) {
    ShelfTestScene scene;
    scene.AddShelf(scene.Apple());
    scene.Start();
    ShopStorage& shelf = scene.Shelf(0);
    EXPECT_EQ(shelf.CustomerEnterSpline().SegmentCount(), ShopStorage::SplineSegments);
    EXPECT_EQ(ShopStorage::SplineSegments, 20);
    // The street is one straight line of 100 units, about 5 per segment; the tolerance leaves room
    // for a length measured over baked segments.
    EXPECT_NEAR(shelf.CustomerEnterSpline().TotalLength(), ShelfTestScene::StreetLength, 0.5f);
    EXPECT_EQ(shelf.CustomertoStorageSpline().SegmentCount(), 20);
}

TEST(ShopStorage, ATemplateWithoutACustomerCallsNobodyAndSaysWhy) {
    ShelfTestScene scene;
    scene.AddShelf(scene.Apple());
    scene.Start();
    ShopStorage& shelf = scene.Shelf(0);
    // Has to exist before the shelf tries to call a customer, or the error would go by unrecorded.
    engine::LogCapture log;
    ShopStorage::Settings settings = BareSettings(scene, shelf);
    // The build function adds nothing to the object, so its root has no Customer for the shelf to
    // find.
    settings.customerTemplate = engine::Prefab("Empty", [](engine::GameObject&) {});
    shelf.Configure(std::move(settings));
    scene.Fill(shelf, 1);
    // Past the delay of about a second, so the call has been tried by the time the lists are
    // checked.
    scene.Seconds(1.1f);
    EXPECT_TRUE(shelf.BuyingNpcs().empty());
    EXPECT_EQ(CustomersInWorld(scene.world), 0);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "The customer template 'Empty' of shelf 'bare' has no Customer on its root"));
}

}  // namespace
}  // namespace farmshop
