/*
 * Drives a cash pile through payments, collection by the player, and saving and restoring, and
 * checks both the sum it holds and the bills it shows. Payments enter through AddCash, with or
 * without a place for the bills to fly from. PlayerEnter moves the stored sum to the player, whose
 * cash changes the fixture records as pairs of new and old value. Money moves at the call itself
 * while the bills need frames to travel, so the tests check sums straight away and positions after
 * ticking.
 */
#include "game/world/CashStack.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "game/economy/Balance.h"
#include "game/world/Player.h"
#include "services/core/AudioController.h"
#include "tests/game/support/TestSession.h"

namespace farmshop {
namespace {

using Change = std::pair<int, int>;

// The frame counts in the tests depend on this step: 3 frames are 0.15 s, 20 frames are 1 s.
constexpr float kFrame = 0.05f;

CashStack::Settings PileSettings(int amountPerCash, StackGrid grid) {
    CashStack::Settings settings;
    settings.amountPerCash = amountPerCash;
    settings.grid = grid;
    settings.maxCashCount = 20;
    return settings;
}

// A pile of 10 cash per bill, at most 20 bills, in a session with a sound board,
// and a player whose cash anchor floats above it.
class CashStackTest : public ::testing::Test {
protected:
    CashStackTest() {
        engine::GameObject& sessionObject = world.CreateGameObject("Session");
        audio = sessionObject.AddComponent<AudioController>(store);
        session = &sessionObject.AddComponent<testing::TestSession>(
            testing::TestSession::Settings{.audioController = audio});

        engine::GameObject& body = world.CreateGameObject("Player");
        anchor.SetParent(&body.GetTransform());
        // The anchor rides on the player's body, so collected bills are recognised by having it as
        // their parent.
        anchor.SetLocalPosition({0.0f, 1.5f, 0.0f});
        Player::Settings farmer;
        farmer.balance = std::make_shared<Balance>();
        farmer.cashReceiveAnchor = anchor;
        player.Configure(std::move(farmer));
        // Records each change as one entry, which lets a test tell a single payment of the whole
        // sum from many small ones.
        player.Stats().CashChangedEvent.Subscribe(
            [this](int now, int was) { cash.emplace_back(now, was); });

        stack.Configure(PileSettings(10, {2, 2, 0.5f, 0.5f, 0.1f}));
        world.Tick(kFrame);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
        }
    }
    int Sirens() const {
        // A sound that was not played has no entry in the map, so a missing key counts as zero.
        auto found = audio->SoundsPlayed().find("siphon");
        return found == audio->SoundsPlayed().end() ? 0 : found->second;
    }
    std::size_t TokensInWorld() const {
        return world.FindObjectsByType<FlyingCurrency>(true).size();
    }

    // Must stay the first member: the initializers of player, anchor and stack below create their
    // objects in it, and members are initialized in the order of declaration.
    engine::World world;
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    engine::Ref<AudioController> audio;
    testing::TestSession* session = nullptr;
    Player& player = world.CreateGameObject("Farmer").AddComponent<Player>();
    engine::Transform& anchor = world.CreateGameObject("CashAnchor").GetTransform();
    CashStack& stack = world.CreateGameObject("Pile").AddComponent<CashStack>();
    std::vector<Change> cash;
};

TEST_F(CashStackTest, ShowsOneBillPerAmountUpToTheMostBills) {
    stack.AddCash(25, nullptr);
    // A started bill counts as a whole one: 25 at 10 per bill gives 3. Slot 2 opens the second row
    // of the 2 x 2 layer, half a spacing from the centre on both axes.
    EXPECT_EQ(stack.Bills().size(), 3u);
    EXPECT_EQ(stack.Bills()[2]->GetTransform().LocalPosition(), glm::vec3(-0.25f, 0.0f, 0.25f));

    stack.AddCash(1000, nullptr);
    // 1025 would need 103 bills; the display stops at 20 while the stored sum keeps the full
    // amount. Slot 19 is 4 full layers of 4 plus 3, so it lies in the last corner at height 4 *
    // 0.1 = 0.4.
    EXPECT_EQ(stack.Bills().size(), 20u);
    EXPECT_EQ(stack.StoredCash(), 1025);
    EXPECT_EQ(stack.Bills()[19]->GetTransform().LocalPosition(), glm::vec3(0.25f, 0.4f, 0.25f));
}

TEST_F(CashStackTest, BillsFanOutOnTheWayThenBounceAndSpinOntoTheirSlots) {
    // Has to equal the grid the fixture gives the pile, since the expected slots are computed from
    // it.
    const StackGrid grid{2, 2, 0.5f, 0.5f, 0.1f};
    engine::Transform& hand = world.CreateGameObject("Hand").GetTransform();
    hand.SetPosition({0.0f, 0.0f, 4.0f});
    stack.AddCash(20, &hand);
    const auto& bills = stack.Bills();
    ASSERT_EQ(bills.size(), 2u);
    const auto bill = [&](int index) -> engine::Transform& {
        return bills[static_cast<std::size_t>(index)].Get()->GetTransform();
    };

    Frames(3);  // halfway: from +z to the pile, the left is +x
    for (int index = 0; index < 2; ++index) {
        // The hand and the pile both have x = 0, so halfway along a straight flight a bill would
        // have half its slot's x. What remains after subtracting that is the sideways swerve.
        const float straight = 0.5f * grid.Position(index).x;
        EXPECT_NEAR(bill(index).Position().x - straight, FlyingCurrency::Swerve(index), 0.01f);
    }
    // A negative product means the first two bills swerve to opposite sides.
    EXPECT_LT(FlyingCurrency::Swerve(0) * FlyingCurrency::Swerve(1), 0.0f);

    Frames(5);  // landed, and half-way through the bounce
    for (int index = 0; index < 2; ++index) {
        EXPECT_GT(bill(index).LocalPosition().y,
                  grid.Position(index).y + 0.5f * FlyingCurrency::BounceHeight);
        // The dot product with the identity rotation is the cosine of half the turn, so below 0.9
        // means turned by more than about 52 degrees. The absolute value is needed because q and
        // -q are the same rotation.
        EXPECT_LT(std::abs(glm::dot(bill(index).LocalRotation(), glm::quat(1, 0, 0, 0))), 0.9f)
            << "spinning";
    }

    Frames(4);
    for (int index = 0; index < 2; ++index) {
        const glm::vec3 rest = bill(index).LocalPosition() - grid.Position(index);
        EXPECT_LT(glm::length(rest), 1e-4f);
        EXPECT_NEAR(std::abs(glm::dot(bill(index).LocalRotation(), glm::quat(1, 0, 0, 0))), 1.0f,
                    1e-4f);
    }
}

TEST_F(CashStackTest, EnteringCollectsTheWholeSumInOneStepAndTheTokensFlyTopFirst) {
    stack.AddCash(1025, nullptr);
    // A copy, not a reference: entering empties the pile's own list, and the test still has to
    // follow these bills afterwards.
    const std::vector<engine::Ref<FlyingCurrency>> bills = stack.Bills();

    stack.PlayerEnter(player);
    // One entry of 1025 shows that the payout is a single step and does not depend on the 20 bills
    // displayed.
    EXPECT_EQ(cash, (std::vector<Change>{{1025, 0}}));
    EXPECT_EQ(stack.StoredCash(), 0);
    EXPECT_TRUE(stack.Bills().empty());
    EXPECT_EQ(Sirens(), 1);
    EXPECT_EQ(session->cashRewards, std::vector<int>{1025});

    Frames(1);
    // After one frame the last bill, the top of the pile, has left for the anchor while the first
    // has not, so the bills start one after another from the top.
    EXPECT_EQ(bills.back()->GetTransform().Parent(), &anchor);
    EXPECT_NE(bills.front()->GetTransform().Parent(), &anchor);

    Frames(20);
    EXPECT_EQ(TokensInWorld(), 0u);
    EXPECT_EQ(player.Stats().Cash(), 1025);
}

TEST_F(CashStackTest, PaymentsIntoAPileThePlayerStandsInAreCollectedAtOnce) {
    stack.PlayerEnter(player);
    EXPECT_EQ(Sirens(), 0) << "an empty pile has nothing to collect";

    engine::Transform& hand = world.CreateGameObject("Hand").GetTransform();
    hand.SetPosition({3.0f, 1.0f, 0.0f});
    stack.AddCash(7, &hand);
    // The sum reaches the player within AddCash, before the bill has moved; the bill still flies
    // to the anchor in the frames that follow.
    EXPECT_EQ(player.Stats().Cash(), 7);
    EXPECT_EQ(stack.StoredCash(), 0);
    Frames(2);
    EXPECT_EQ(world.FindFirstObjectByType<FlyingCurrency>()->GetTransform().Parent(), &anchor);

    // Once the player has left, payments stay in the pile again.
    stack.PlayerExit(player);
    stack.AddCash(5, &hand);
    EXPECT_EQ(player.Stats().Cash(), 7);
    EXPECT_EQ(stack.StoredCash(), 5);
}

TEST_F(CashStackTest, RestoreReplacesWhatThePileHoldsAndRebuildsTheBillsInPlace) {
    stack.AddCash(42, nullptr);
    DataContainer saved = DataContainer::FromString(DataContainer::ToString(stack.Serialize()));
    EXPECT_EQ(saved.Get(CashStack::StoredCashKey, 0), 42);

    CashStack& restored = world.CreateGameObject("Restored").AddComponent<CashStack>();
    restored.Configure(PileSettings(10, {}));
    // Gives the pile 8 bills of its own first, so that the restore has something to replace.
    restored.AddCash(75, nullptr);
    // Twice, as the same record may reach a pile twice: the cash counts once.
    restored.Deserialize(saved);
    restored.Deserialize(saved);
    world.Tick(1.0f / 60.0f);
    EXPECT_EQ(restored.StoredCash(), 42);
    // 42 at 10 per bill makes 5 bills. The child count matches only if the 8 earlier bills have
    // left the scene too, not just the list.
    EXPECT_EQ(restored.Bills().size(), 5u);
    EXPECT_EQ(restored.GetTransform().ChildCount(), 5u);

    CashStack& empty = world.CreateGameObject("Empty").AddComponent<CashStack>();
    empty.Configure(PileSettings(10, {}));
    // A record without the cash key restores to an empty pile.
    empty.Deserialize(DataContainer());
    EXPECT_EQ(empty.StoredCash(), 0);
    EXPECT_TRUE(empty.Bills().empty());
}

TEST_F(CashStackTest, ANonPositiveBillAmountOrGridCountIsLoggedAndReadAsOne) {
    // Has to exist before Configure, which logs one error for the bill amount of 0 and one for the
    // grid count of 0.
    engine::LogCapture log;
    CashStack& odd = world.CreateGameObject("Odd").AddComponent<CashStack>();
    odd.Configure(PileSettings(0, {0, 1, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);

    odd.AddCash(3, nullptr);
    EXPECT_EQ(odd.Bills().size(), 3u);
    // Read as 1 x 1, the grid puts each bill on a layer of its own, so bill 2 lies at 2 * 1.0.
    EXPECT_EQ(odd.Bills()[2]->GetTransform().LocalPosition(), glm::vec3(0.0f, 2.0f, 0.0f));
}

}  // namespace
}  // namespace farmshop
