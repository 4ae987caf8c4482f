/*
 * Runs hired workers in a small simulated shop and checks the state machine that sends them from
 * storage to shelf and back. Shelves, storages and workers are placed first; then the scene
 * starts, a worker is hired and frames are stepped. A hired worker sits out a start delay, then
 * idles and picks its next trip from what it carries and which shelves have room. The fixture owns
 * one scene with one worker, while the table tests build a fresh scene for each case.
 */
#include "game/world/HiredEmployee.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/game/world/ShelfTestScene.h"

namespace farmshop {
namespace {

using testing::At;
using testing::Capacity;
using testing::ShelfTestScene;
using Kind = HiredEmployee::StateKind;

const glm::vec3 kStoragePlace{-6.0f, 0.0f, 4.0f};
const glm::vec3 kWorkerPlace{0.0f, 0.0f, -6.0f};

// Compares whole lines, so a message with anything before or after the text is not counted.
std::size_t CountLines(const engine::LogCapture& log, std::string_view text) {
    std::size_t count = 0;
    for (const engine::LogLine& line : log.Lines()) {
        count += line.text == text ? 1 : 0;
    }
    return count;
}

class HiredEmployeeTest : public ::testing::Test {
protected:
    // The worker is placed here, before a test starts the scene; shelves, storages and further
    // workers are added ahead of that start too.
    HiredEmployeeTest() { scene.AddWorker(kWorkerPlace); }

    HiredEmployee& Worker() const { return scene.Worker(0); }
    // Needs a hired worker: CurrentState() is null until then, and this dereferences it unchecked.
    Kind State() const { return Worker().CurrentState()->Kind(); }

    // Starts the scene and hires the worker; its first decision comes after StartFrames + 1.
    void StartAndHire() {
        scene.Start();
        scene.Hire(1);
    }

    // Meant to follow the hiring directly: the last frame of the delay only switches to Idle, and
    // the one extra frame lets Idle choose.
    void Decide() { scene.Frames(HiredEmployee::StartFrames + 1); }

    // Steps a single frame before each question, so `done` is never asked about the situation at
    // the call. The limit is in simulated seconds, and false means it ran out. Since `done` runs
    // once a frame, it can also record what it sees.
    bool FramesUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0.0f; t < seconds; t += ShelfTestScene::Frame) {
            scene.Frames(1);
            if (done()) {
                return true;
            }
        }
        return false;
    }

    ShelfTestScene scene;
};

TEST_F(HiredEmployeeTest, HiringActivatesAndRestartsTheFirstWorkersOnly) {
    scene.AddWorker({2.0f, 0.0f, -6.0f});
    scene.Start();
    HiredEmployee& worker = Worker();
    const HiredEmployee& second = scene.Worker(1);
    EXPECT_FALSE(worker.GetGameObject().ActiveSelf());
    EXPECT_EQ(worker.CurrentState(), nullptr);

    scene.Hire(1);

    EXPECT_TRUE(worker.GetGameObject().ActiveSelf());
    EXPECT_FALSE(second.GetGameObject().ActiveSelf());
    // An assertion rather than an expectation, because State() on the next line would dereference
    // the null pointer.
    ASSERT_NE(worker.CurrentState(), nullptr);
    EXPECT_EQ(State(), Kind::Start);
    EXPECT_EQ(worker.Shop(), scene.shop);
    EXPECT_FLOAT_EQ(worker.InteractionSpeed(), HiredEmployee::WorkerInteractionSpeed);
}

TEST_F(HiredEmployeeTest, SpeedAndCapacityFollowTheShopHiringUpgrades) {
    scene.Start();
    scene.shop->IncreaseUpgrade(StatIncreaseType::HiredMoveSpeed);
    scene.shop->IncreaseUpgrade(StatIncreaseType::HiredMoveSpeed);
    scene.shop->IncreaseUpgrade(StatIncreaseType::HiredCapacity);
    scene.Hire(1);

    // Base 3 plus two steps of 0.5; base capacity 4 plus one.
    EXPECT_FLOAT_EQ(Worker().MoveSpeed(), 4.0f);
    // The upgraded speed has to reach the agent as well, not just the worker's own getter.
    EXPECT_FLOAT_EQ(Worker().Agent()->Speed(), 4.0f);
    EXPECT_EQ(Worker().CarryCapacity(), 5);
}

TEST_F(HiredEmployeeTest, WaitsSixFramesThenDecidesOnTheSeventh) {
    scene.AddShelf(scene.Apple());
    scene.AddStorage(scene.Apple(), kStoragePlace);
    StartAndHire();
    const StorageSpot& storage = scene.Storage(0);

    // With a delay of six, five frames leave the worker in Start, the sixth puts it in Idle and
    // the seventh makes the choice.
    scene.Frames(HiredEmployee::StartFrames - 1);
    EXPECT_EQ(State(), Kind::Start);
    scene.Frames(1);
    EXPECT_EQ(State(), Kind::Idle);
    EXPECT_FALSE(Worker().CanInteract());
    scene.Frames(1);
    EXPECT_EQ(State(), Kind::GoToStorage);
    EXPECT_EQ(Worker().CurrentState()->Storage(), &storage);
    EXPECT_FALSE(Worker().Agent()->IsStopped());
}

// An empty shelf beats a partly filled one, and a random draw settles between several empty ones.
// Without an empty shelf the choice is fixed: counts of 2, 5 and 8 leave 8, 5 and 2 places, so
// index 0 wins, and a tie goes to the earlier shelf. A full shelf can still be returned, so the
// caller has to check for room itself.
TEST(HiredEmployeeShelfChoice, PicksARandomEmptyShelfElseTheOneWithMostRoom) {
    struct Case {
        const char* name;
        std::vector<int> counts;  // of 10 places each
        std::set<int> allowed;    // indices the choice may fall on
    };
    const std::vector<Case> cases = {
        {"empty shelves first", {0, 3, 0}, {0, 2}},
        {"most free places", {2, 5, 8}, {0}},
        {"the first of equals", {4, 4, 9}, {0}},
        {"all full: the first", {10, 10}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShelfTestScene scene;
        for (std::size_t i = 0; i < c.counts.size(); ++i) {
            scene.AddShelf(scene.Apple());
        }
        scene.Start();
        std::vector<ShopStorage*> shelves;
        for (std::size_t i = 0; i < c.counts.size(); ++i) {
            shelves.push_back(&scene.Shelf(i));
            scene.Fill(*shelves[i], c.counts[i]);
        }
        std::set<int> chosen;
        // The fixed seed makes the draws repeatable. Forty of them go into a set, so with two
        // empty shelves both indices must turn up, and with one allowed index no draw may differ.
        engine::Random::Global().Seed(7);
        for (int draw = 0; draw < 40; ++draw) {
            ShopStorage* pick = HiredEmployee::ChooseBestShelf(shelves);
            // A pick outside the list, null included, becomes the index one past the end and fails
            // the comparison with the allowed set.
            chosen.insert(static_cast<int>(std::find(shelves.begin(), shelves.end(), pick) -
                                           shelves.begin()));
        }
        EXPECT_EQ(chosen, c.allowed);
    }
    EXPECT_EQ(HiredEmployee::ChooseBestShelf({}), nullptr);
}

TEST_F(HiredEmployeeTest, CarriesOneItemTypeUpToItsCapacity) {
    StartAndHire();
    EXPECT_TRUE(Worker().CanCarryItem(scene.Pear()));
    scene.Give(Worker(), {&scene.Apple()});
    EXPECT_FALSE(Worker().CanCarryItem(scene.Pear()));
    EXPECT_TRUE(Worker().CanCarryItem(scene.Apple()));
    // One apple plus these three reaches the base capacity of 4, so from here on even the type it
    // already carries is refused.
    scene.Give(Worker(), {&scene.Apple(), &scene.Apple(), &scene.Apple()});
    EXPECT_FALSE(Worker().CanCarryItem(scene.Apple()));
}

// The first shelf is full at 2 of 2 and the second takes pears, which leaves the third as the only
// valid target.
TEST_F(HiredEmployeeTest, WithGoodsHeadsForAShelfOfTheirTypeWithRoom) {
    scene.AddShelf(scene.Apple(), Capacity(2));
    scene.AddShelf(scene.Pear());
    scene.AddShelf(scene.Apple());
    StartAndHire();
    ShopStorage& full = scene.Shelf(0);
    const ShopStorage& open = scene.Shelf(2);
    scene.Fill(full, 2);
    scene.Give(Worker(), {&scene.Apple()});

    Decide();

    EXPECT_EQ(State(), Kind::GoToShelf);
    EXPECT_EQ(Worker().CurrentState()->Shelf(), &open);
}

// Idle re-decides every frame: the worker says it once, not once a frame.
TEST_F(HiredEmployeeTest, GoodsNoShelfTakesKeepTheWorkerIdleAndSaySoOnce) {
    scene.AddShelf(scene.Apple(), Capacity(1));
    StartAndHire();
    ShopStorage& shelf = scene.Shelf(0);
    scene.Fill(shelf, 1);
    scene.Give(Worker(), {&scene.Apple()});
    // Capturing starts after the setup, so the count covers the decisions alone. The first falls
    // in the seventh frame and sixty more frames follow, so a message per frame would give 61
    // lines.
    engine::LogCapture log;

    Decide();
    scene.Frames(60);

    EXPECT_EQ(State(), Kind::Idle);
    EXPECT_EQ(CountLines(log, "no shelfs found"), 1u);
    EXPECT_EQ(Worker().CarriedItems().size(), 1u);
}

// Each case takes away one of the two things a trip needs: the shelf is switched off while its
// storage exists, or the shelf is active but the storage holds pears.
TEST(HiredEmployeeIdle, EmptyHandedStaysIdleWithoutAnActiveShelfOrItsStorage) {
    struct Case {
        const char* name;
        bool shelfActive;
        bool storageOfShelfType;
    };
    for (const Case& c : {Case{"no active shelf", false, true}, Case{"no storage", true, false}}) {
        SCOPED_TRACE(c.name);
        ShelfTestScene local;
        local.AddShelf(local.Apple());
        local.AddStorage(c.storageOfShelfType ? local.Apple() : local.Pear(), kStoragePlace);
        local.AddWorker(kWorkerPlace);
        local.Start();
        const HiredEmployee& hired = local.Worker(0);
        local.Shelf(0).GetGameObject().SetActive(c.shelfActive);
        local.Hire(1);
        // The first decision comes one frame after the delay; the two further frames show that
        // deciding again does not change the answer.
        local.Frames(HiredEmployee::StartFrames + 3);
        EXPECT_EQ(hired.CurrentState()->Kind(), Kind::Idle);
    }
}

TEST_F(HiredEmployeeTest, UnreachableStorageIsReportedEveryFrameAndRetried) {
    scene.AddShelf(scene.Apple());
    scene.AddStorage(scene.Apple(), {40.0f, 0.0f, 40.0f});
    StartAndHire();
    engine::LogCapture log;

    Decide();
    scene.Frames(2);

    // A failed destination does not send the worker back to Idle. It stays in the walking state
    // and tries again, which is where the repeated log lines come from.
    EXPECT_EQ(State(), Kind::GoToStorage);
    EXPECT_GE(CountLines(log, "Could not set Storage destination for employee."), 2u);
}

TEST_F(HiredEmployeeTest, WalksToTheStorageFillsUpAndRestocksTheShelf) {
    scene.AddShelf(scene.Apple(), Capacity(6));
    scene.AddStorage(scene.Apple(), kStoragePlace);
    StartAndHire();
    const ShopStorage& shelf = scene.Shelf(0);
    const HiredEmployee& worker = Worker();
    std::vector<Kind> seen;
    int carriedAtPickupEnd = -1;
    // Runs after each frame and notes a state only when it differs from the last one. On the first
    // frame after Pickup it also stores the size of the load. It is done when the shelf holds four
    // apples, one full load, which leaves two of its six places free.
    auto track = [&] {
        const Kind now = State();
        if (seen.empty() || seen.back() != now) {
            if (!seen.empty() && seen.back() == Kind::Pickup) {
                carriedAtPickupEnd = static_cast<int>(worker.CarriedItems().size());
            }
            seen.push_back(now);
        }
        return shelf.GetItemStack()->ItemCount() == 4;
    };

    ASSERT_TRUE(FramesUntil(track, 30.0f));

    EXPECT_EQ(carriedAtPickupEnd, 4);
    const std::vector<Kind> firstRound = {Kind::Start,  Kind::Idle, Kind::GoToStorage,
                                          Kind::Pickup, Kind::Idle, Kind::GoToShelf,
                                          Kind::Deliver};
    // Guards the range below, which reads seven entries from the start of the list.
    ASSERT_GE(seen.size(), firstRound.size());
    EXPECT_EQ(std::vector<Kind>(seen.begin(), seen.begin() + 7), firstRound);
    EXPECT_NEAR(worker.GetTransform().Position().y, HiredEmployee::GroundHeight, 1e-4f);

    // Empty-handed again, it goes back for more: the shelf still has room.
    ASSERT_TRUE(FramesUntil([&] { return State() == Kind::GoToStorage; }, 2.0f));
    EXPECT_TRUE(worker.CarriedItems().empty());
}

// A load of four meets a shelf with two places, so two apples remain in hand. The other shelf, at
// 9 apples, still has room and becomes the next target without a trip through storage.
TEST_F(HiredEmployeeTest, MovesOnToAnotherShelfOfItsTypeWhenTheOneItServesFills) {
    scene.AddShelf(scene.Apple(), Capacity(2));
    scene.AddShelf(scene.Apple(), At({6.0f, 0.0f, -4.0f}));
    scene.AddStorage(scene.Apple(), kStoragePlace);
    StartAndHire();
    const ShopStorage& shelf = scene.Shelf(0);
    ShopStorage& other = scene.Shelf(1);
    const HiredEmployee& worker = Worker();
    scene.Fill(other, 9);  // so the empty shelf is the one chosen first

    ASSERT_TRUE(FramesUntil([&] { return State() == Kind::Deliver; }, 30.0f));
    EXPECT_EQ(worker.CurrentState()->Shelf(), &shelf);
    ASSERT_TRUE(FramesUntil([&] { return State() == Kind::GoToShelf; }, 5.0f));

    EXPECT_EQ(worker.CurrentState()->Shelf(), &other);
    EXPECT_EQ(shelf.GetItemStack()->ItemCount(), 2);
    EXPECT_EQ(worker.CarriedItems().size(), 2u);
}

TEST_F(HiredEmployeeTest, TheCashierStandsStillWithItsDesignerSetAnswer) {
    scene.rig.AddSite(SiteContent::Cashier, {0.0f, 0.0f, -8.0f});
    scene.Start();
    const HiredEmployee& cashier = *scene.shop->Cashier();
    // Ten frames outlast the start delay, so a state machine would have shown itself by now. The
    // cashier has none, and its state stays null.
    scene.Frames(10);

    EXPECT_TRUE(cashier.IsStaticEmployee());
    EXPECT_TRUE(cashier.CanInteract());
    EXPECT_EQ(cashier.CurrentState(), nullptr);
    EXPECT_FLOAT_EQ(cashier.InteractionSpeed(), 1.0f);
}

}  // namespace
}  // namespace farmshop
