/*
 * Follows shop customers from the shelf to the desk queue and home again, on a shop that stands
 * from the start. Stocking a shelf brings in a customer, who takes a basket, queues along the
 * checkout path and leaves when SellItems serves the head of the queue. The tests advance the
 * world by frames or seconds and then read the shelf, the queue and the customers' positions.
 * Restore has to come before stocking. Price and basket size are checked on their own, without a
 * scene.
 */
#include "game/world/Customer.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/MathUtil.h"
#include "game/world/BakedSpline.h"
#include "tests/game/world/ShopTestScene.h"

namespace farmshop {
namespace {

// Inside this namespace, testing means the game's own test helpers, so the GoogleTest base needs
// the leading colons.
class CustomerTest : public ::testing::Test, public testing::ShopTestScene {
protected:
    CustomerTest() : ShopTestScene({.startsBuilt = true}) {}

    // The shelf's customer, once it has been sent in.
    Customer* CustomerOf(const ShopStorage& shelf) const {
        return shelf.BuyingNpcs().empty() ? nullptr : shelf.BuyingNpcs().front().Get();
    }

    // Stocks each shelf for one customer, a second apart, so the customers join the desk queue in
    // shelf order, and lets them all arrive.
    void QueueOneCustomerPerShelf() {
        for (const engine::Ref<ShopStorage>& shelf : shop.Shelves()) {
            Stock(*shelf, 3);
            Seconds(1.0f);
        }
        // Time for the last customer to walk in, fill its basket and reach its place in the queue.
        Seconds(10.0f);
    }

    // Runs frames until the shop has a customer at the head of its queue, at most `seconds`.
    Customer* WaitForHead(float seconds) {
        for (float waited = 0.0f; waited < seconds && !shop.CurrentCustomer(); waited += Frame) {
            Frames(1);
        }
        return shop.CurrentCustomer();
    }
};

TEST(CustomerPrice, AddsTheEarningsBonusAndRoundsHalvesToEven) {
    struct Case {
        int price;
        float bonus;
        int paid;
    };
    const std::vector<Case> cases = {
        {10, 0.1f * 2.0f, 12}, {5, 0.1f, 6},  // 5.5
        {25, 0.1f, 28},                       // 27.5
        {15, 0.1f, 16},                       // 16.5
        {7, 0.0f, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Customer::SalePrice(c.price, c.bonus), c.paid)
            << c.price << " with bonus " << c.bonus;
    }
}

TEST(CustomerBasket, StaysWithinTheStockAndThePerClientMaximum) {
    // The stock is the limit here: one item left gives a basket of one, an empty shelf a basket of
    // zero.
    EXPECT_EQ(Customer::BasketSize(1, 3), 1);
    EXPECT_EQ(Customer::BasketSize(0, 3), 0);
    std::set<int> seen;
    // The size is random, so many draws are made: enough to see each of 1, 2 and 3, and to catch a
    // value outside that range.
    for (int i = 0; i < 300; ++i) {
        seen.insert(Customer::BasketSize(10, 3));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(CustomerTest, TakesItsBasketOffTheShelfAndQueuesAtTheDesk) {
    Restore();
    ShopStorage& shelf = rig.Shelf(0);
    Stock(shelf, 5);
    Frames(1);

    Customer* customer = WaitForHead(20.0f);

    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer, CustomerOf(shelf));
    EXPECT_EQ(customer->ItemToBuy(), &apple());
    ASSERT_GE(customer->BuyCount(), 1);
    ASSERT_LE(customer->BuyCount(), 3);
    // The basket size is random, so the expected stock is worked out from the customer's own
    // count: with 2 bought, 3 of the 5 remain.
    EXPECT_EQ(shelf.GetItemStack()->ItemCount(), 5 - customer->BuyCount());
    EXPECT_EQ(static_cast<int>(customer->CarriedItems().size()), customer->BuyCount());
    EXPECT_EQ(shop.BuyingNpcsAtFrontDesk().size(), 1u);
    // At the head of the checkout path, facing the desk.
    const glm::vec3 position = customer->GetTransform().Position();
    EXPECT_NEAR(position.x, 4.0f, 1e-3f);
    EXPECT_NEAR(position.z, 0.0f, 1e-3f);
    // The desk at x = 5 lies in the +x direction from the head of the queue at x = 4.
    EXPECT_NEAR(customer->GetTransform().Forward().x, 1.0f, 1e-3f);
}

TEST_F(CustomerTest, QueueMovesUpOnePlaceWhenTheHeadLeaves) {
    Restore();
    QueueOneCustomerPerShelf();
    ASSERT_EQ(shop.BuyingNpcsAtFrontDesk().size(), 3u);
    // The checkout path runs along +z from z = 0, so a customer's z is its distance from the head
    // of the queue. Places are 1 apart.
    auto queueDistance = [this](int place) {
        return shop.BuyingNpcsAtFrontDesk()[static_cast<std::size_t>(place)]
            ->GetTransform()
            .Position()
            .z;
    };
    // Kept before the sale, since the indices shift once the head has left.
    Customer* second = shop.BuyingNpcsAtFrontDesk()[1].Get();
    Customer* third = shop.BuyingNpcsAtFrontDesk()[2].Get();
    EXPECT_NEAR(queueDistance(0), 0.0f, 1e-3f);
    EXPECT_NEAR(queueDistance(1), 1.0f, 1e-3f);
    EXPECT_NEAR(queueDistance(2), 2.0f, 1e-3f);

    shop.SellItems();
    Seconds(2.0f);

    ASSERT_EQ(shop.BuyingNpcsAtFrontDesk().size(), 2u);
    EXPECT_EQ(shop.BuyingNpcsAtFrontDesk()[0].Get(), second);
    EXPECT_EQ(shop.CurrentCustomer(), second);
    EXPECT_NEAR(second->GetTransform().Position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(third->GetTransform().Position().z, 1.0f, 1e-3f);
}

TEST_F(CustomerTest, QueuePlacesCloseUpWhenACustomerLeavesFromTheMiddle) {
    Restore();
    QueueOneCustomerPerShelf();
    ASSERT_EQ(shop.BuyingNpcsAtFrontDesk().size(), 3u);
    // Copies the line, as the shop's own list shrinks when a customer goes. The middle entry must
    // not be used once its object is destroyed.
    std::vector<Customer*> line;
    for (const engine::Ref<Customer>& customer : shop.BuyingNpcsAtFrontDesk()) {
        line.push_back(customer.Get());
    }

    world.Destroy(line[1]->GetGameObject());
    Frames(1);
    ASSERT_EQ(shop.BuyingNpcsAtFrontDesk().size(), 2u);
    EXPECT_EQ(shop.FrontDeskQueueIndex(*line[0]), 0);
    EXPECT_EQ(shop.FrontDeskQueueIndex(*line[2]), 1);
    Seconds(2.0f);
    EXPECT_NEAR(line[2]->GetTransform().Position().z, 1.0f, 1e-3f);

    shop.SellItems();  // the head leaves too
    Seconds(2.0f);
    // A customer no longer in the queue has index -1.
    EXPECT_EQ(shop.FrontDeskQueueIndex(*line[0]), -1);
    EXPECT_EQ(shop.FrontDeskQueueIndex(*line[2]), 0);
    EXPECT_EQ(shop.CurrentCustomer(), line[2]);
}

TEST_F(CustomerTest, WalksHomeAfterPayingAndTheShelfCallsTheNextOne) {
    Restore();
    ShopStorage& shelf = rig.Shelf(0);
    // A basket holds at most 3, so at least 7 items stay on the shelf to bring in the next
    // customer.
    Stock(shelf, 10);
    Customer* first = WaitForHead(20.0f);
    ASSERT_NE(first, nullptr);
    int readyToGoHome = 0;
    first->ReadyToGoHomeEvent.Subscribe([&](Customer&) { ++readyToGoHome; });
    // Reads as false once the customer's object is gone, which a plain pointer could not show.
    engine::Ref<Customer> leaving = first;

    shop.SellItems();
    // The event and the shop's lists change within SellItems, before any frame; the walk home
    // comes after.
    EXPECT_EQ(readyToGoHome, 1);
    EXPECT_EQ(shop.CurrentCustomer(), nullptr);
    EXPECT_TRUE(shop.BuyingNpcs().empty());
    // The exit path runs from z = 0 to z = 14, hence the 14 units divided by the speed.
    Seconds(14.0f / Customer::WalkSpeed + 0.2f);  // the exit path, always at walking speed

    EXPECT_FALSE(leaving);
    EXPECT_TRUE(shelf.BuyingNpcs().empty());
    Seconds(2.1f);  // the shelf's delay between clients
    EXPECT_NE(CustomerOf(shelf), nullptr);
}

TEST_F(CustomerTest, WalksFastOffScreenAndSlowsDownInTheWidenedView) {
    // Looking across the enter path (screen right is +z), with the widened view's right edge at
    // z = 12: the street end of the path (z = 14) is off screen.
    engine::GameObject& cameraObject = world.CreateGameObject("Camera");
    cameraObject.SetTag("MainCamera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    engine::Transform& view = cameraObject.GetTransform();
    view.SetRotation(engine::LookRotation({-1.0f, 0.0f, 0.0f}));
    view.SetPosition({2.0f, 0.0f, 0.0f});
    // Measured with the camera at z = 0. A viewport x of 1.2 lies a fifth of the screen width
    // beyond the right edge, and a depth of 2 reaches from x = 2 to the enter path at x = 0.
    // Moving the camera by 12 minus this offset puts the widened edge at z = 12.
    const float edgeOffset = camera.ViewportToWorldPoint({1.2f, 0.5f, 2.0f}).z;
    view.SetPosition({2.0f, 0.0f, 12.0f - edgeOffset});
    Restore();
    ShopStorage& shelf = rig.Shelf(0);
    Stock(shelf, 1);
    Seconds(1.1f);
    Customer* customer = CustomerOf(shelf);
    ASSERT_NE(customer, nullptr);

    std::vector<float> steps;
    // The customer walks straight along -z here, so the change in z per frame gives its full
    // speed. Stopping at 10.5 keeps the samples clear of the path's point at z = 10. The first
    // sample is taken beyond z = 12, the last inside the view.
    for (glm::vec3 last = customer->GetTransform().Position(); last.z > 10.5f;) {
        Frames(1);
        const glm::vec3 now = customer->GetTransform().Position();
        steps.push_back((last.z - now.z) / Frame);
        last = now;
    }
    EXPECT_NEAR(steps.front(), Customer::OffScreenWalkSpeed, 1e-2f);
    EXPECT_NEAR(steps.back(), Customer::WalkSpeed, 1e-2f);
}

TEST_F(CustomerTest, AnimatorShowsWalkingSpeedAndCarrying) {
    Restore();
    ShopStorage& shelf = rig.Shelf(0);
    Stock(shelf, 2);
    Seconds(1.5f);
    Customer* customer = CustomerOf(shelf);
    ASSERT_NE(customer, nullptr);
    const CharacterAnimator* model =
        customer->GetGameObject().GetComponentInChildren<CharacterAnimator>();
    ASSERT_NE(model, nullptr);
    EXPECT_NEAR(model->GetFloat(Customer::SpeedHash), Customer::WalkSpeed, 1e-2f);
    EXPECT_FALSE(model->GetBool(Customer::CarryHash));

    WaitForHead(20.0f);
    // The same model now reports carrying, because the customer at the head of the queue holds its
    // basket.
    EXPECT_TRUE(model->GetBool(Customer::CarryHash));
}

}  // namespace
}  // namespace farmshop
